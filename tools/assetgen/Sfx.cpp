#include "Sfx.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sfx {

using synth::Buffer;
using synth::kRate;

namespace {

int Samples(double seconds) {
    return static_cast<int>(seconds * kRate);
}

// A one-pole low-pass, coefficient from a cut-off in Hz.
struct LowPass {
    double state = 0.0;
    double Step(double in, double hz) {
        const double a = 1.0 - std::exp(-2.0 * synth::kPi * hz / kRate);
        state += a * (in - state);
        return state;
    }
};

// Noise through a sweeping low-pass with an exponential decay: the body of every explosion.
void AddRumble(Buffer& out, std::uint32_t seed, double fromHz, double toHz, double decay,
               double level) {
    synth::Noise noise(seed);
    LowPass lp1;
    LowPass lp2;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.6));
        const double v = lp2.Step(lp1.Step(noise.Next(), hz), hz);
        out[i] += static_cast<float>(level * v * std::exp(-t / decay));
    }
}

// A tone whose pitch glides exponentially from one frequency to another.
template <typename Wave>
void AddGlide(Buffer& out, double fromHz, double toHz, double glide, double decay, double level,
              Wave wave) {
    double phase = 0.0;
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / glide);
        const double dt = hz / kRate;
        phase += dt;
        const double attack = std::min(1.0, t / 0.002);
        out[i] += static_cast<float>(level * attack * wave(phase, dt) * std::exp(-t / decay));
    }
}

// A 2 ms attack keeps the punch without a click; the tail ends in exact silence.
Buffer Finish(Buffer b) {
    synth::FadeIn(b, Samples(0.002));
    synth::FadeOut(b, Samples(0.01));
    return b;
}

}  // namespace

Buffer Shot() {
    // Heard about four times a second for the whole game: a short, round "pew" of a triangle
    // gliding down, with a breath of soft noise, and nothing sharp above a few kHz.
    Buffer b(Samples(0.09));
    AddGlide(b, 1100.0, 420.0, 0.025, 0.03, 0.8,
             [](double p, double) { return synth::Triangle(p); });
    AddRumble(b, 11, 2500.0, 900.0, 0.012, 0.25);
    return Finish(b);
}

Buffer EnemyHit() {
    Buffer b(Samples(0.2));
    AddRumble(b, 23, 5000.0, 800.0, 0.05, 1.0);
    AddGlide(b, 420.0, 120.0, 0.04, 0.06, 0.6,
             [](double p, double dt) { return synth::Pulse(p, dt, 0.5); });
    return Finish(b);
}

Buffer EnemyDown() {
    Buffer b(Samples(0.5));
    AddRumble(b, 37, 7000.0, 500.0, 0.14, 1.0);
    // A crunchy square dropping in steps: the 8-bit pop of a germ bursting.
    double phase = 0.0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 600.0 * std::pow(0.5, std::floor(t / 0.04) / 3.0);
        phase += hz / kRate;
        b[i] +=
            static_cast<float>(0.35 * synth::Pulse(phase, hz / kRate, 0.5) * std::exp(-t / 0.12));
    }
    return Finish(b);
}

Buffer Crash() {
    Buffer b(Samples(0.7));
    AddRumble(b, 41, 9000.0, 300.0, 0.2, 1.0);
    AddGlide(b, 900.0, 60.0, 0.15, 0.25, 0.5, synth::Saw);
    // A ring-modulated rattle on top makes it harsher than an enemy's burst.
    synth::Noise noise(43);
    double hold = 0.0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        if (i % 40 == 0) {
            hold = noise.Next();
        }
        const double t = static_cast<double>(i) / kRate;
        b[i] += static_cast<float>(0.3 * hold * std::exp(-t / 0.1));
    }
    return Finish(b);
}

Buffer BossFire() {
    // A phaser, but a soft one: two detuned triangles whose pitch wobbles and falls.
    Buffer b(Samples(0.3));
    double phase1 = 0.0;
    double phase2 = 0.0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = 1.0 + 0.2 * std::sin(2.0 * synth::kPi * 18.0 * t);
        const double hz = (700.0 * std::exp(-t / 0.12) + 150.0) * wobble;
        phase1 += hz / kRate;
        phase2 += hz * 1.013 / kRate;
        const double v = synth::Triangle(phase1) + synth::Triangle(phase2);
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.09);
        b[i] += static_cast<float>(0.5 * v * env);
    }
    return Finish(b);
}

Buffer BossRecover() {
    Buffer b(Samples(0.35));
    // A metallic clang: two-operator FM with an inharmonic ratio and a falling index.
    double carrier = 0.0;
    double modulator = 0.0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        carrier += 310.0 / kRate;
        modulator += 310.0 * 1.41 / kRate;
        const double index = 4.0 * std::exp(-t / 0.08);
        const double v = synth::Sine(carrier + index * synth::Sine(modulator) / (2 * synth::kPi));
        b[i] += static_cast<float>(0.8 * v * std::min(1.0, t / 0.002) * std::exp(-t / 0.09));
    }
    AddRumble(b, 53, 3000.0, 600.0, 0.03, 0.4);
    return Finish(b);
}

Buffer MenuBlip() {
    // A soft two-note tick (B5 then E6) of sine tones: heard over the title music, not above it.
    Buffer b(Samples(0.06));
    double phase = 0.0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = t < 0.02 ? 988.0 : 1319.0;
        phase += hz / kRate;
        b[i] += static_cast<float>(0.6 * synth::Sine(phase) * std::min(1.0, t / 0.003) *
                                   std::exp(-t / 0.025));
    }
    return Finish(b);
}

Buffer BigExplosion() {
    Buffer b(Samples(1.6));
    AddRumble(b, 61, 8000.0, 180.0, 0.45, 1.0);
    AddRumble(b, 67, 1500.0, 90.0, 0.6, 0.9);
    AddGlide(b, 160.0, 35.0, 0.3, 0.5, 0.5, [](double p, double) { return synth::Sine(p); });
    // A second blast a moment later, as the crown goes too.
    Buffer late(Samples(1.2));
    AddRumble(late, 71, 6000.0, 200.0, 0.3, 0.8);
    const int offset = Samples(0.35);
    for (size_t i = 0; i < late.size() && offset + i < b.size(); ++i) {
        b[offset + i] += late[i];
    }
    return Finish(b);
}

Buffer EnemyShot() {
    Buffer b(Samples(0.14));
    AddGlide(b, 2600.0, 900.0, 0.04, 0.05, 0.5, [](double p, double) { return synth::Sine(p); });
    AddGlide(b, 1300.0, 450.0, 0.04, 0.04, 0.3, synth::Saw);
    AddRumble(b, 79, 9000.0, 4000.0, 0.03, 0.3);
    return Finish(b);
}

Buffer PickUp() {
    Buffer b(Samples(0.5));
    // A quick rising arpeggio (C6 E6 G6 C7) with a shimmer of two detuned squares.
    const int notes[] = {84, 88, 91, 96, 100};
    double phase1 = 0.0;
    double phase2 = 0.0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int step = std::min(4, static_cast<int>(t / 0.05));
        const double hz = synth::NoteHz(notes[step]);
        phase1 += hz / kRate;
        phase2 += hz * 1.006 / kRate;
        const double v =
            synth::Pulse(phase1, hz / kRate, 0.25) + synth::Pulse(phase2, hz * 1.006 / kRate, 0.5);
        b[i] += static_cast<float>(0.4 * v * std::min(1.0, t / 0.003) * std::exp(-t / 0.2));
    }
    return Finish(b);
}

}  // namespace assetgen::sfx
