/*
 * Oscillators turn a phase in cycles into one sample and keep nothing between calls, so the caller
 * advances the phase; only Noise carries state. Saw and Pulse smooth their jumps with Blep, while
 * the harmonic versions add up sine partials through SineSeries. Normalise and the fades change a
 * buffer in place, and a fade applied after Normalise can lower the peak it set. WriteWave clips
 * the samples and writes them out.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen::synth {

// A zero state would stay zero for good, which is why the constructor replaces a zero seed.
// Dividing by 2^31 spreads the 32-bit state over 0 to 2 before the shift down.
double Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double NoteHz(int midi) {
    // Note 69 is 440 Hz and 12 steps double it, so note 81 is 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

// Smooths the step of a naive waveform that jumps at phase 0.
double Blep(double t, double dt) {
    // The correction acts only within one sample of the jump: it climbs from 0 to 1 just before it
    // and from -1 to 0 just after. Added, it rounds off a rise of 2; subtracted, a fall.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

}  // namespace

double Saw(double phase, double dt) {
    phase = Wrap(phase);
    return 2.0 * phase - 1.0 - Blep(phase, dt);
}

double Pulse(double phase, double dt, double duty) {
    phase = Wrap(phase);
    double v = phase < duty ? 1.0 : -1.0;
    v += Blep(phase, dt);
    // The falling edge is at duty, so the phase is shifted to bring that edge to 0, where Blep
    // expects it.
    v -= Blep(Wrap(phase - duty), dt);
    return v - (2.0 * duty - 1.0);  // no DC whatever the duty
}

namespace {

int Partials(double dt) {
    // At 440 Hz dt is about 0.01995, which allows 22 partials, the highest at 9680 Hz. The
    // fundamental is kept however high the pitch.
    return dt > 0.0 ? std::max(1, static_cast<int>(0.45 / dt)) : 1;
}

// The sum over k = 1..n of weight(k, sin(k a), cos(k a)), the sines stepped by rotation.
template <typename Weight>
double SineSeries(double a, int n, Weight weight) {
    const double s1 = std::sin(a);
    const double c1 = std::cos(a);
    double s = s1;
    double c = c1;
    double sum = 0.0;
    for (int k = 1; k <= n; ++k) {
        sum += weight(k, s, c);
        // The angle-sum formulas step to k + 1 without new sin or cos calls. The new sine waits in
        // next because the cosine still needs the old one.
        const double next = s * c1 + c * s1;
        c = c * c1 - s * s1;
        s = next;
    }
    return sum;
}

}  // namespace

double HarmonicSaw(double phase, double dt) {
    // 2p - 1 = -(2 / pi) * sum sin(2 pi k p) / k
    const double sum = SineSeries(2.0 * kPi * Wrap(phase), Partials(dt),
                                  [](int k, double s, double) { return s / k; });
    return -2.0 / kPi * sum;
}

double HarmonicPulse(double phase, double dt, double duty) {
    // A pulse of width d without its DC: sum (4 / (pi k)) sin(pi k d) cos(2 pi k (p - d / 2)).
    const double width = kPi * duty;
    const double s1 = std::sin(width);
    const double c1 = std::cos(width);
    double s = s1;  // sin(pi k d), stepped along with k
    double c = c1;
    // The cosine series is centred on the middle of the pulse, so shifting by half the duty puts
    // the rising edge at phase 0, as in Pulse. The lambda steps its own sine, so it relies on
    // being called once per k in rising order.
    const double sum = SineSeries(2.0 * kPi * Wrap(phase - duty / 2.0), Partials(dt),
                                  [&](int k, double, double cosK) {
                                      const double term = s * cosK / k;
                                      const double next = s * c1 + c * s1;
                                      c = c * c1 - s * s1;
                                      s = next;
                                      return term;
                                  });
    return 4.0 / kPi * sum;
}

double Triangle(double phase) {
    phase = Wrap(phase);
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

double Sine(double phase) {
    return std::sin(2.0 * kPi * phase);
}

// The release starts from the level reached at the gate's end, so a note cut short in its attack
// does not jump: with attack 0.1 and gate 0.05 it falls from 0.5. An attack of 0 skips the
// division, but decay and release must be above 0.
double Envelope::At(double t, double gate) const {
    auto held = [this](double u) {
        if (u < attack) {
            return u / attack;
        }
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < gate) {
        return held(t);
    }
    return held(gate) * std::exp(-(t - gate) / release);
}

void Normalise(Buffer& samples, double peak) {
    float top = 0.0f;
    for (float s : samples) {
        top = std::max(top, std::fabs(s));
    }
    // A silent or empty buffer has no peak to scale by and is left as it is.
    if (top <= 0.0f) {
        return;
    }
    const float scale = static_cast<float>(peak / top);
    for (float& s : samples) {
        s *= scale;
    }
}

void FadeIn(Buffer& samples, int count) {
    count = std::min(count, static_cast<int>(samples.size()));
    for (int i = 0; i < count; ++i) {
        samples[i] *= static_cast<float>(i) / count;
    }
}

void FadeOut(Buffer& samples, int count) {
    const int n = static_cast<int>(samples.size());
    count = std::min(count, n);
    for (int i = 0; i < count; ++i) {
        // Counting back from the end makes the very last sample exactly 0.
        samples[n - 1 - i] *= static_cast<float>(i) / count;
    }
}

namespace {

void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// The tag must hold at least four characters; its terminator is not written.
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WriteWave(const std::filesystem::path& path, const Buffer& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so 36 of the 44 header bytes count.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp a sample of 1.5 would scale to about 49150, too big for 16 bits, and
        // wrap to a negative value.
        const double scaled = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(scaled))));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also leaves the stream in a failed state, so this test catches it too.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace assetgen::synth
