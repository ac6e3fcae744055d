#pragma once

// Small building blocks for the pack's sounds: oscillators, envelopes, noise, levels and the
// wave file writer. Everything is plain arithmetic, so the same code gives the same bytes.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen::synth {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// A fixed-seed xorshift generator, so noise is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next();  // -1 .. 1

private:
    std::uint32_t state_;
};

double NoteHz(int midi);

// Band-limited saw and pulse (PolyBLEP), phase in cycles 0..1, dt = cycles per sample.
double Saw(double phase, double dt);
double Pulse(double phase, double dt, double duty);
double Triangle(double phase);
// The same shapes summed from their harmonics, every partial below 0.45 of the sample rate: no
// alias folds back at any pitch. Dearer than PolyBLEP, so kept for the music.
double HarmonicSaw(double phase, double dt);
double HarmonicPulse(double phase, double dt, double duty);
double Sine(double phase);

// Linear attack, exponential decay to the sustain level while the gate is held, then an
// exponential release. Times in seconds.
struct Envelope {
    double attack;
    double decay;
    double sustain;
    double release;
    double At(double t, double gate) const;
    double Length(double gate) const { return gate + release * 5.0; }
};

// Scales the buffer so its largest magnitude is `peak` (of full scale).
void Normalise(Buffer& samples, double peak);

// Ramps the first `count` samples up from silence and the last `count` down to it.
void FadeIn(Buffer& samples, int count);
void FadeOut(Buffer& samples, int count);

// 16-bit PCM mono RIFF WAVE at kRate.
void WriteWave(const std::filesystem::path& path, const Buffer& samples);

}  // namespace assetgen::synth
