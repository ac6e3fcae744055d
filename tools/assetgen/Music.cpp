#include "Music.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

namespace assetgen::music {

using synth::Buffer;
using synth::kRate;

namespace {

enum class Lead { kPulse, kSquare, kSaws, kBell };

// One tune. Timing is in sixteenth-note steps of `step` samples.
struct Tune {
    int step;
    std::vector<std::string> chords;  // one per bar: "Am", "F#", "Bb", ...
    std::string melody;               // "A4:4 C5:2 r:2 ...", lengths in steps (default 2)
    std::string bass;                 // 16 steps a bar: R root, O octave, F fifth, . rest
    std::string drums;                // 16 steps: k kick, s snare, h hat, o open hat,
    std::string fill;                 //   K kick+hat, S snare+hat; fill every 4th bar
    int arpEvery;                     // steps per arpeggio note, 0 for none
    Lead lead;
    bool loop;
    double tail;  // seconds of release added after the last bar when not looping
};

int NoteNumber(const std::string& name) {
    static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        throw std::runtime_error("bad note " + name);
    }
    int n = kBase[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') {
        ++n;
        ++i;
    } else if (i < name.size() && name[i] == 'b') {
        --n;
        ++i;
    }
    const int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + n;
}

struct Note {
    int midi;  // 0 for a rest
    int start;
    int length;
};

std::vector<Note> ParseMelody(const std::string& text) {
    std::istringstream in(text);
    std::vector<Note> notes;
    std::string token;
    int at = 0;
    while (in >> token) {
        const size_t colon = token.find(':');
        const std::string name = token.substr(0, colon);
        const int length = colon == std::string::npos ? 2 : std::stoi(token.substr(colon + 1));
        notes.push_back({name == "r" ? 0 : NoteNumber(name), at, length});
        at += length;
    }
    return notes;
}

int MelodySteps(const std::vector<Note>& notes) {
    return notes.empty() ? 0 : notes.back().start + notes.back().length;
}

// Root (in octave 2) and the chord's tones above it.
struct Chord {
    int root;
    int third;
};

Chord ParseChord(const std::string& name) {
    size_t end = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        end = 2;
    }
    const int root = NoteNumber(name.substr(0, end) + "2");
    const bool minor = name.size() > end && name[end] == 'm';
    return {root, minor ? 3 : 4};
}

class Mixer {
public:
    Mixer(int length, bool loop) : out_(length, 0.0f), loop_(loop) {}
    void Add(long index, double v) {
        const long n = static_cast<long>(out_.size());
        if (loop_) {
            out_[((index % n) + n) % n] += static_cast<float>(v);
        } else if (index >= 0 && index < n) {
            out_[index] += static_cast<float>(v);
        }
    }
    Buffer& Samples() { return out_; }

private:
    Buffer out_;
    bool loop_;
};

// One pitched note: gate in samples, voice chosen by the wave function.
template <typename Wave>
void PlayNote(Mixer& mix, long start, int gate, double hz, const synth::Envelope& env, double level,
              double vibrato, Wave wave) {
    const double gateSeconds = static_cast<double>(gate) / kRate;
    const int length = static_cast<int>(env.Length(gateSeconds) * kRate);
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Vibrato fades in after a short while, as on a held synth lead.
        const double depth = vibrato * std::min(1.0, std::max(0.0, (t - 0.15) / 0.2));
        const double f = hz * (1.0 + depth * std::sin(2.0 * synth::kPi * 5.5 * t));
        const double dt = f / kRate;
        phase += dt;
        mix.Add(start + i, level * env.At(t, gateSeconds) * wave(phase, dt, t));
    }
}

void PlayLead(Mixer& mix, const Tune& tune, const std::vector<Note>& notes) {
    for (const Note& note : notes) {
        if (note.midi == 0) {
            continue;
        }
        const long start = static_cast<long>(note.start) * tune.step;
        const int gate = note.length * tune.step - tune.step / 4;
        const double hz = synth::NoteHz(note.midi);
        switch (tune.lead) {
            case Lead::kPulse:
                PlayNote(mix, start, gate, hz, {0.005, 0.15, 0.7, 0.06}, 0.30, 0.012,
                         [](double p, double dt, double t) {
                             // The duty sweeps a little for a livelier pulse lead.
                             return synth::Pulse(p, dt, 0.25 + 0.1 * std::sin(3.0 * t));
                         });
                break;
            case Lead::kSquare:
                PlayNote(mix, start, gate, hz, {0.003, 0.1, 0.6, 0.04}, 0.26, 0.01,
                         [](double p, double dt, double) { return synth::Pulse(p, dt, 0.5); });
                break;
            case Lead::kSaws:
                PlayNote(mix, start, gate, hz, {0.01, 0.2, 0.65, 0.08}, 0.22, 0.008,
                         [](double p, double dt, double) {
                             return 0.6 * (synth::Saw(p, dt) + synth::Saw(p * 1.007, dt));
                         });
                break;
            case Lead::kBell:
                PlayNote(mix, start, gate, hz, {0.002, 0.35, 0.25, 0.3}, 0.36, 0.0,
                         [](double p, double, double t) {
                             // Two-operator FM, ratio 3.5: glassy, like a late-90s FM bell.
                             const double index = 2.5 * std::exp(-t / 0.25) + 0.3;
                             return synth::Sine(p + index * synth::Sine(3.5 * p) / 6.28);
                         });
                break;
        }
    }
}

void PlayBass(Mixer& mix, const Tune& tune, int bars) {
    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = ParseChord(tune.chords[bar]);
        for (int s = 0; s < 16; ++s) {
            const char c = tune.bass[s];
            // A jingle's last bar is one struck root under the final note.
            const bool lastBar = !tune.loop && bar == bars - 1;
            if (c == '.' || (lastBar && s > 0)) {
                continue;
            }
            const int midi = chord.root + (c == 'O' ? 12 : (c == 'F' ? 7 : 0));
            const long start = (static_cast<long>(bar) * 16 + s) * tune.step;
            PlayNote(mix, start, lastBar ? tune.step * 8 : tune.step * 3 / 4, synth::NoteHz(midi),
                     {0.003, 0.12, 0.5, 0.03}, 0.30, 0.0, [](double p, double dt, double t) {
                         // A saw whose brightness closes quickly: a plucked synth bass.
                         const double bright = 0.35 + 0.65 * std::exp(-t / 0.06);
                         return bright * synth::Saw(p, dt) + (1.0 - bright) * synth::Triangle(p);
                     });
        }
    }
}

void PlayArpeggio(Mixer& mix, const Tune& tune, int bars) {
    if (tune.arpEvery <= 0) {
        return;
    }
    for (int bar = 0; bar < bars; ++bar) {
        const Chord chord = ParseChord(tune.chords[bar]);
        const int tones[] = {0, chord.third, 7, 12};
        for (int s = 0, k = 0; s < 16; s += tune.arpEvery, ++k) {
            const int midi = chord.root + 36 + tones[k % 4];
            const long start = (static_cast<long>(bar) * 16 + s) * tune.step;
            PlayNote(mix, start, tune.step * tune.arpEvery / 2, synth::NoteHz(midi),
                     {0.002, 0.05, 0.3, 0.03}, 0.10, 0.0,
                     [](double p, double dt, double) { return synth::Pulse(p, dt, 0.125); });
        }
    }
}

void PlayDrum(Mixer& mix, long start, char kind, synth::Noise& noise) {
    if (kind == 'k' || kind == 'K') {
        double phase = 0.0;
        for (int i = 0; i < kRate / 4; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += (45.0 + 110.0 * std::exp(-t / 0.03)) / kRate;
            mix.Add(start + i, 0.55 * synth::Sine(phase) * std::exp(-t / 0.07));
        }
    }
    if (kind == 's' || kind == 'S') {
        double phase = 0.0;
        double low = 0.0;
        for (int i = 0; i < kRate / 5; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += 185.0 / kRate;
            const double n = noise.Next();
            low += 0.5 * (n - low);
            mix.Add(start + i, (0.3 * low * std::exp(-t / 0.06)) +
                                   0.2 * synth::Sine(phase) * std::exp(-t / 0.03));
        }
    }
    if (kind == 'h' || kind == 'K' || kind == 'S' || kind == 'o') {
        const double decay = kind == 'o' ? 0.09 : 0.018;
        double previous = 0.0;
        for (int i = 0; i < static_cast<int>(decay * 6 * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double n = noise.Next();
            mix.Add(start + i, 0.12 * (n - previous) * std::exp(-t / decay));  // high-passed
            previous = n;
        }
    }
}

void PlayDrums(Mixer& mix, const Tune& tune, int bars) {
    synth::Noise noise(0x5eed1234u);
    for (int bar = 0; bar < bars; ++bar) {
        const bool fillBar = tune.loop ? bar % 4 == 3 : bar == bars - 1;
        const std::string& pattern = fillBar ? tune.fill : tune.drums;
        for (int s = 0; s < 16; ++s) {
            if (pattern[s] != '.') {
                PlayDrum(mix, (static_cast<long>(bar) * 16 + s) * tune.step, pattern[s], noise);
            }
        }
    }
}

// Two quiet echoes of the lead, circular in a looping tune so the seam stays whole.
void AddEcho(Buffer& lead, int delay, bool loop) {
    const Buffer dry = lead;
    const long n = static_cast<long>(dry.size());
    for (long i = 0; i < n; ++i) {
        for (int tap = 1; tap <= 2; ++tap) {
            long from = i - static_cast<long>(delay) * tap;
            if (loop) {
                from = ((from % n) + n) % n;
            } else if (from < 0) {
                continue;
            }
            lead[i] += static_cast<float>((tap == 1 ? 0.3 : 0.12) * dry[from]);
        }
    }
}

Buffer Render(const Tune& tune) {
    const int bars = static_cast<int>(tune.chords.size());
    const std::vector<Note> notes = ParseMelody(tune.melody);
    if (MelodySteps(notes) != bars * 16 || tune.bass.size() != 16 || tune.drums.size() != 16 ||
        tune.fill.size() != 16) {
        throw std::runtime_error("tune data does not fill its bars");
    }
    const int body = bars * 16 * tune.step;
    const int length = tune.loop ? body : body + static_cast<int>(tune.tail * kRate);

    Mixer lead(length, tune.loop);
    PlayLead(lead, tune, notes);
    AddEcho(lead.Samples(), tune.step * 3, tune.loop);

    Mixer mix(length, tune.loop);
    PlayBass(mix, tune, bars);
    PlayArpeggio(mix, tune, bars);
    PlayDrums(mix, tune, bars);
    Buffer out = std::move(mix.Samples());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] += lead.Samples()[i];
    }
    if (!tune.loop) {
        synth::FadeOut(out, kRate / 2);
    }
    return out;
}

// A tune of four-bar phrases played A B C B, so the last phrase leads back into the first.
std::vector<std::string> Form(const std::vector<std::string>& a, const std::vector<std::string>& b,
                              const std::vector<std::string>& c) {
    std::vector<std::string> all = a;
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), c.begin(), c.end());
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

std::string FormMelody(const std::string& a, const std::string& b, const std::string& c) {
    return a + " " + b + " " + c + " " + b;
}

}  // namespace

Buffer TitleTune() {
    Tune t;
    t.step = 2300;  // about 144 beats a minute
    t.chords = Form({"Am", "F", "C", "G"}, {"Am", "F", "G", "E"}, {"F", "G", "Em", "Am"});
    t.melody = FormMelody(
        "A4:4 C5 E5 A5:6 G5  F5:4 E5 C5 A4:6 C5  E5:4 G5 E5 C5:4 D5 E5  D5:6 B4 G4:4 r:4",
        "A4:4 C5 E5 A5:4 B5 C6  C6:4 A5 F5 A5:4 C6:4  B5:4 G5 D5 G5:4 B5 D6  B5:8 G#5:4 E5:4",
        "r A5 C6 A5 F5:4 A5:4  r B5 D6 B5 G5:4 B5:4  E6:4 D6 B5 G5:4 E5:4  A5:12 r:4");
    t.bass = "R.RO.RR.R.RO.RFO";
    t.drums = "K.h.S.h.K.hKS.ho";
    t.fill = "K.h.S.h.K.S.SSSS";
    t.arpEvery = 1;
    t.lead = Lead::kPulse;
    t.loop = true;
    t.tail = 0.0;
    return Render(t);
}

Buffer Stage1Tune() {
    Tune t;
    t.step = 2100;  // about 158 beats a minute
    t.chords = Form({"Em", "C", "D", "Em"}, {"Em", "C", "D", "B"}, {"C", "D", "Bm", "Em"});
    t.melody = FormMelody(
        "E5 E5:1 G5:1 B5 E5 D6 B5 A5 G5  G5 E5 C5 E5 G5:4 E5:4  "
        "F#5 A5 D6 A5 F#5 A5 C6 B5  B5:8 G5 A5 B5:4",
        "E6:4 D6 B5 G5 B5 E6:4  G6:4 E6 C6 G5:4 E6:4  F#6:4 D6 A5 D6 E6 F#6:4  D#6:8 B5:4 F#5:4",
        "C6:6 B5 G5:4 E5:4  D6:6 C6 A5:4 F#5:4  B5:4 F#5 D5 B5:4 D6 F#6  E6:12 B5 G5");
    t.bass = "RRORRFORRRORRFOR";
    t.drums = "K.hkS.hkK.hkS.hh";
    t.fill = "K.hkS.hkK.SSS.SS";
    t.arpEvery = 1;
    t.lead = Lead::kSquare;
    t.loop = true;
    t.tail = 0.0;
    return Render(t);
}

Buffer Stage2Tune() {
    Tune t;
    t.step = 2200;  // about 150 beats a minute
    t.chords = Form({"Dm", "Dm", "Bb", "C"}, {"Dm", "Dm", "Bb", "A"}, {"Gm", "A", "Dm", "Bb"});
    t.melody = FormMelody(
        "D5:3 F5:3 A5 D6:4 C6 A5  A5:3 G5:3 F5 E5:4 F5 A5  A#5:4 F5 D5 A#5:4 C6:4  "
        "C6:6 A#5 A5:4 G5:4",
        "D6:3 C6:3 A5 D6:3 F6:3 E6  D6:8 A5:4 F5:4  F6:4 D6 A#5 D6:4 F6:4  E6:6 C#6 A5:4 E5:4",
        "G5 A#5 D6:4 G6:4 F6 D6  E6 C#6 A5:4 E6:4 G6 E6  F6:6 E6 D6:4 A5:4  A#5:6 C6 D6:8");
    t.bass = "R.R.ORR.R.R.OFRO";
    t.drums = "K.h.S.hKK.hhS.h.";
    t.fill = "K.SKS.SKK.SSSSSS";
    t.arpEvery = 1;
    t.lead = Lead::kSaws;
    t.loop = true;
    t.tail = 0.0;
    return Render(t);
}

Buffer CreditsTune() {
    Tune t;
    t.step = 2700;  // about 122 beats a minute, calmer
    t.chords = Form({"C", "G", "Am", "F"}, {"C", "G", "F", "G"}, {"Am", "Em", "F", "C"});
    t.melody = FormMelody("E5:4 G5:4 C6:6 B5  D6:4 B5:4 G5:8  A5:4 C6:4 E6:4 D6:4  C6:8 A5:4 F5:4",
                          "E5:4 G5:4 C6:4 E6:4  D6:6 C6 B5:8  A5:4 C6:4 F6:4 E6 D6  D6:12 r:4",
                          "C6:4 B5 A5 E5:8  G5:4 B5:4 E6:8  F6:4 E6 D6 C6:4 A5:4  G5:12 r:4");
    t.bass = "R...O...F...O.R.";
    t.drums = "k...h...s...h..h";
    t.fill = "k...h...s...s.ss";
    t.arpEvery = 2;
    t.lead = Lead::kBell;
    t.loop = true;
    t.tail = 0.0;
    return Render(t);
}

Buffer ClearJingle() {
    Tune t;
    // Fast, and over before the stage-clear picture stops it about 2.7 s in.
    t.step = 1300;
    t.chords = {"C", "G", "C"};
    t.melody = "G4 C5 E5 G5 C6:4 G5 C6  A5 C6 F6:4 D6 F6 G6:4  E6:10 r:6";
    t.bass = "R.R.O.R.R.R.O.F.";
    t.drums = "K.h.S.h.K.h.S.hh";
    t.fill = "o...............";
    t.arpEvery = 1;
    t.lead = Lead::kPulse;
    t.loop = false;
    t.tail = 0.3;
    return Render(t);
}

}  // namespace assetgen::music
