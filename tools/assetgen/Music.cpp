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

// A run of bars with one arrangement. Timing is in sixteenth-note steps.
struct Section {
    std::vector<std::string> chords;  // one per bar: "Am", "F#", "Bb", ...
    std::string melody;               // "A4:4 C5:2 r:2 ...", lengths in steps (default 2)
    std::string bass;                 // 16 steps a bar: R root, O octave, F fifth, . rest
    std::string drums;                // 16 steps: k kick, s snare, h hat, o open hat,
    std::string fill;                 //   K kick+hat, S snare+hat; fill in the last bar
    int arpEvery;                     // steps per arpeggio note, 0 for none
    Lead lead;
    int transpose = 0;  // semitones, chords and melody alike
};

// One tune: its sections in order, `step` samples a step.
struct Tune {
    int step;
    std::vector<Section> sections;
    bool loop;
    double tail = 0.0;     // seconds of release after the last bar when not looping
    double silence = 0.0;  // seconds of silence after that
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

void PlayLeadNote(Mixer& mix, Lead lead, long start, int gate, double hz) {
    switch (lead) {
        case Lead::kPulse:
            PlayNote(mix, start, gate, hz, {0.005, 0.15, 0.7, 0.06}, 0.30, 0.012,
                     [](double p, double dt, double t) {
                         // The duty sweeps a little for a livelier pulse lead.
                         return synth::HarmonicPulse(p, dt, 0.25 + 0.1 * std::sin(3.0 * t));
                     });
            break;
        case Lead::kSquare:
            PlayNote(mix, start, gate, hz, {0.003, 0.1, 0.6, 0.04}, 0.26, 0.01,
                     [](double p, double dt, double) { return synth::HarmonicPulse(p, dt, 0.5); });
            break;
        case Lead::kSaws:
            PlayNote(mix, start, gate, hz, {0.01, 0.2, 0.65, 0.08}, 0.22, 0.008,
                     [](double p, double dt, double) {
                         return 0.6 * (synth::HarmonicSaw(p, dt) +
                                       synth::HarmonicSaw(p * 1.007, dt * 1.007));
                     });
            break;
        case Lead::kBell:
            PlayNote(mix, start, gate, hz, {0.002, 0.35, 0.25, 0.3}, 0.36, 0.0,
                     [](double p, double dt, double t) {
                         // Two-operator FM, ratio 3.5: glassy, like a late-90s FM bell. The
                         // index shrinks on high notes so no sideband passes the band's top.
                         const double room = std::max(0.0, (0.45 / dt - 1.0) / 3.5 - 1.0);
                         const double index = std::min(2.5 * std::exp(-t / 0.25) + 0.3, room);
                         return synth::Sine(p + index * synth::Sine(3.5 * p) / 6.28);
                     });
            break;
    }
}

// Where each bar of a tune comes from.
struct Bar {
    const Section* section;
    int indexInSection;
    bool fill;  // the section's last bar
};

std::vector<Bar> Bars(const Tune& tune) {
    std::vector<Bar> bars;
    for (const Section& section : tune.sections) {
        const int count = static_cast<int>(section.chords.size());
        const std::vector<Note> notes = ParseMelody(section.melody);
        if (count == 0 || MelodySteps(notes) != count * 16 || section.bass.size() != 16 ||
            section.drums.size() != 16 || section.fill.size() != 16) {
            throw std::runtime_error("tune data does not fill its bars");
        }
        for (int i = 0; i < count; ++i) {
            bars.push_back({&section, i, i == count - 1});
        }
    }
    return bars;
}

void PlayLead(Mixer& mix, const Tune& tune) {
    long sectionStart = 0;
    for (const Section& section : tune.sections) {
        for (const Note& note : ParseMelody(section.melody)) {
            if (note.midi == 0) {
                continue;
            }
            const long start = (sectionStart + note.start) * tune.step;
            const int gate = note.length * tune.step - tune.step / 4;
            PlayLeadNote(mix, section.lead, start, gate,
                         synth::NoteHz(note.midi + section.transpose));
        }
        sectionStart += static_cast<long>(section.chords.size()) * 16;
    }
}

Chord ChordOf(const Bar& bar) {
    Chord chord = ParseChord(bar.section->chords[bar.indexInSection]);
    chord.root += bar.section->transpose;
    return chord;
}

void PlayBass(Mixer& mix, const Tune& tune, const std::vector<Bar>& bars) {
    const int count = static_cast<int>(bars.size());
    for (int bar = 0; bar < count; ++bar) {
        const Chord chord = ChordOf(bars[bar]);
        // A tune that ends has one struck root under its final note.
        const bool lastBar = !tune.loop && bar == count - 1;
        for (int s = 0; s < 16; ++s) {
            const char c = bars[bar].section->bass[s];
            if (c == '.' || (lastBar && s > 0)) {
                continue;
            }
            const int midi = chord.root + (c == 'O' ? 12 : (c == 'F' ? 7 : 0));
            const long start = (static_cast<long>(bar) * 16 + s) * tune.step;
            PlayNote(mix, start, lastBar ? tune.step * 8 : tune.step * 3 / 4, synth::NoteHz(midi),
                     {0.003, 0.12, 0.5, 0.03}, 0.30, 0.0, [](double p, double dt, double t) {
                         // A saw whose brightness closes quickly: a plucked synth bass.
                         const double bright = 0.35 + 0.65 * std::exp(-t / 0.06);
                         return bright * synth::HarmonicSaw(p, dt) +
                                (1.0 - bright) * synth::Triangle(p);
                     });
        }
    }
}

void PlayArpeggio(Mixer& mix, const Tune& tune, const std::vector<Bar>& bars) {
    for (int bar = 0; bar < static_cast<int>(bars.size()); ++bar) {
        const int every = bars[bar].section->arpEvery;
        if (every <= 0) {
            continue;
        }
        const Chord chord = ChordOf(bars[bar]);
        const int tones[] = {0, chord.third, 7, 12};
        for (int s = 0, k = 0; s < 16; s += every, ++k) {
            const int midi = chord.root + 36 + tones[k % 4];
            const long start = (static_cast<long>(bar) * 16 + s) * tune.step;
            PlayNote(mix, start, tune.step * every / 2, synth::NoteHz(midi),
                     {0.002, 0.05, 0.3, 0.03}, 0.10, 0.0, [](double p, double dt, double) {
                         return synth::HarmonicPulse(p, dt, 0.125);
                     });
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

void PlayDrums(Mixer& mix, const Tune& tune, const std::vector<Bar>& bars) {
    synth::Noise noise(0x5eed1234u);
    for (int bar = 0; bar < static_cast<int>(bars.size()); ++bar) {
        const Section& section = *bars[bar].section;
        const std::string& pattern = bars[bar].fill ? section.fill : section.drums;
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
    const std::vector<Bar> bars = Bars(tune);
    const int body = static_cast<int>(bars.size()) * 16 * tune.step;
    const int length = tune.loop ? body : body + static_cast<int>(tune.tail * kRate);

    Mixer lead(length, tune.loop);
    PlayLead(lead, tune);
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
        out.resize(out.size() + static_cast<size_t>(tune.silence * kRate), 0.0f);
    }
    return out;
}

Section Transposed(Section s, int semitones) {
    s.transpose += semitones;
    return s;
}

// The rhythm section shared by a run of phrases.
struct Groove {
    std::string bass;
    std::string drums;
    std::string fill;
    int arpEvery;
};

Section Phrase(std::vector<std::string> chords, std::string melody, const Groove& g, Lead lead) {
    return {std::move(chords), std::move(melody), g.bass, g.drums, g.fill, g.arpEvery, lead};
}

// The same phrase with the bass and most of the drums gone, on the bell: a breakdown.
Section Breakdown(Section s, const Groove& g) {
    s.bass = g.bass;
    s.drums = g.drums;
    s.fill = g.fill;
    s.arpEvery = g.arpEvery;
    s.lead = Lead::kBell;
    return s;
}

}  // namespace

Buffer TitleTune() {
    const Groove main{"R.RO.RR.R.RO.RFO", "K.h.S.h.K.hKS.ho", "K.h.S.h.K.S.SSSS", 1};
    const Section a =
        Phrase({"Am", "F", "C", "G"},
               "A4:4 C5 E5 A5:6 G5  F5:4 E5 C5 A4:6 C5  E5:4 G5 E5 C5:4 D5 E5  D5:6 B4 G4:4 r:4",
               main, Lead::kPulse);
    const Section b = Phrase(
        {"Am", "F", "G", "E"},
        "A4:4 C5 E5 A5:4 B5 C6  C6:4 A5 F5 A5:4 C6:4  B5:4 G5 D5 G5:4 B5 D6  B5:8 G#5:4 E5:4", main,
        Lead::kPulse);
    const Section c =
        Phrase({"F", "G", "Em", "Am"},
               "r A5 C6 A5 F5:4 A5:4  r B5 D6 B5 G5:4 B5:4  E6:4 D6 B5 G5:4 E5:4  A5:12 r:4", main,
               Lead::kPulse);
    return Render({.step = 2300, .sections = {a, b, c, b}, .loop = true});  // about 144 bpm
}

// Stage 1, the mouth: E minor at about 158 beats a minute, 44 bars (67 s) before it repeats.
// A B C B, then a brighter D E in the pulse voice, again a tone higher, then a breakdown on the
// bell with no bass that builds back through C B into the top.
Buffer Stage1Tune() {
    const Groove main{"RRORRFORRRORRFOR", "K.hkS.hkK.hkS.hh", "K.hkS.hkK.SSS.SS", 1};
    const Groove drive{"R.R.O.R.R.R.O.FO", "K.h.h.hkS.h.h.hk", main.fill, 2};
    const Groove sparse{"................", "k.......h.......", "k...h...S.S.SSSS", 1};
    const Section a = Phrase({"Em", "C", "D", "Em"},
                             "E5 E5:1 G5:1 B5 E5 D6 B5 A5 G5  G5 E5 C5 E5 G5:4 E5:4  "
                             "F#5 A5 D6 A5 F#5 A5 C6 B5  B5:8 G5 A5 B5:4",
                             main, Lead::kSquare);
    const Section b = Phrase(
        {"Em", "C", "D", "B"},
        "E6:4 D6 B5 G5 B5 E6:4  G6:4 E6 C6 G5:4 E6:4  F#6:4 D6 A5 D6 E6 F#6:4  D#6:8 B5:4 F#5:4",
        main, Lead::kSquare);
    const Section c =
        Phrase({"C", "D", "Bm", "Em"},
               "C6:6 B5 G5:4 E5:4  D6:6 C6 A5:4 F#5:4  B5:4 F#5 D5 B5:4 D6 F#6  E6:12 B5 G5", main,
               Lead::kSquare);
    const Section d = Phrase({"Am", "Em", "C", "D"},
                             "A5:4 C6 B5 A5:4 E5:4  G5:6 F#5 E5:4 B4:4  C5 E5 G5 C6:4 B5 A5 G5  "
                             "F#5:6 E5 D5:4 F#5:4",
                             drive, Lead::kPulse);
    const Section e = Phrase({"G", "D", "Em", "B"},
                             "B5:4 D6 B5 G5:4 D5:4  A5:4 F#5 A5 D6:4 A5:4  G5 A5 B5 E6:6 B5:4  "
                             "D#6:8 F#6:4 B5:4",
                             drive, Lead::kPulse);
    return Render({.step = 2100,
                   .sections = {a, b, c, b, d, e, Transposed(d, 2), Transposed(e, 2),
                                Breakdown(a, sparse), c, b},
                   .loop = true});
}

// Stage 2, the throat: D minor at about 150 beats a minute, 40 bars (64 s) before it repeats,
// laid out like stage 1's with the square voice for the middle and the bell for the breakdown.
Buffer Stage2Tune() {
    const Groove main{"R.R.ORR.R.R.OFRO", "K.h.S.hKK.hhS.h.", "K.SKS.SKK.SSSSSS", 1};
    const Groove drive{"R..RO..RR..RO.FR", "K.hhS.hhK.hhS.hK", main.fill, 2};
    const Groove sparse{"R...............", "k.......k...h...", "k...h...S.S.SSSS", 1};
    const Section a = Phrase({"Dm", "Dm", "Bb", "C"},
                             "D5:3 F5:3 A5 D6:4 C6 A5  A5:3 G5:3 F5 E5:4 F5 A5  "
                             "A#5:4 F5 D5 A#5:4 C6:4  C6:6 A#5 A5:4 G5:4",
                             main, Lead::kSaws);
    const Section b = Phrase(
        {"Dm", "Dm", "Bb", "A"},
        "D6:3 C6:3 A5 D6:3 F6:3 E6  D6:8 A5:4 F5:4  F6:4 D6 A#5 D6:4 F6:4  E6:6 C#6 A5:4 E5:4",
        main, Lead::kSaws);
    const Section c =
        Phrase({"Gm", "A", "Dm", "Bb"},
               "G5 A#5 D6:4 G6:4 F6 D6  E6 C#6 A5:4 E6:4 G6 E6  F6:6 E6 D6:4 A5:4  A#5:6 C6 D6:8",
               main, Lead::kSaws);
    const Section d =
        Phrase({"Gm", "Dm", "A", "Dm"},
               "G5:4 A#5 D6 G6:6 F6  F6:4 D6 A5 F5:4 A5:4  E5:4 A5 C#6 E6:4 C#6:4  D6:12 r:4",
               drive, Lead::kSquare);
    const Section e =
        Phrase({"Bb", "F", "C", "A"},
               "F6:4 D6 A#5 F5:4 D5:4  C6:4 A5 F5 C6:4 F6:4  E6:6 C6 G5:4 E5:4  C#6:4 E6:4 A5:8",
               drive, Lead::kSquare);
    return Render({.step = 2200,
                   .sections = {a, b, c, b, d, e, Transposed(d, 2), Transposed(e, 2),
                                Breakdown(a, sparse), b},
                   .loop = true});
}

// The credits roll for 1262 frames at 60 a second, 21.0 s: two phrases and a two-bar cadence
// whose last chord has rung out by 20.9 s, then silence, so the music ends with the credits and
// its loop never comes round while they are on screen.
Buffer CreditsTune() {
    const Groove calm{"R...O...F...O.R.", "k...h...s...h..h", "k...h...s...s.ss", 2};
    const Groove last{calm.bass, calm.drums, "k...............", 0};
    const Section a =
        Phrase({"C", "G", "Am", "F"},
               "E5:4 G5:4 C6:6 B5  D6:4 B5:4 G5:8  A5:4 C6:4 E6:4 D6:4  C6:8 A5:4 F5:4", calm,
               Lead::kBell);
    const Section b = Phrase({"C", "G", "F", "G"},
                             "E5:4 G5:4 C6:4 E6:4  D6:6 C6 B5:8  A5:4 C6:4 F6:4 E6 D6  D6:12 r:4",
                             calm, Lead::kBell);
    const Section end = Phrase({"G", "C"}, "D6:4 B5:4 G5:4 D6:4  C6:16", last, Lead::kBell);
    // 10 bars of 43200 samples (19.59 s), 1.3 s of release, 0.6 s of silence.
    return Render(
        {.step = 2700, .sections = {a, b, end}, .loop = false, .tail = 1.3, .silence = 0.6});
}

// Fast, and over before the stage-clear picture stops it about 2.7 s in.
Buffer ClearJingle() {
    const Groove groove{"R.R.O.R.R.R.O.F.", "K.h.S.h.K.h.S.hh", "o...............", 1};
    const Section s =
        Phrase({"C", "G", "C"}, "G4 C5 E5 G5 C6:4 G5 C6  A5 C6 F6:4 D6 F6 G6:4  E6:10 r:6", groove,
               Lead::kPulse);
    return Render({.step = 1300, .sections = {s}, .loop = false, .tail = 0.3});
}

}  // namespace assetgen::music
