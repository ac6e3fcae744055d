/*
 * Builds wave files byte by byte and checks what the wave reader accepts, what it returns and why
 * it refuses a file. One table of good and damaged images goes through three routes: parsing bytes
 * in memory, mapping a file, and probing the headers before reading the samples in a second step.
 * The routes must agree on every entry, so a new rule for chunks belongs in the table. The later
 * tests cover files changed between probe and read, decoding of the format record, and the limits
 * on length and memory.
 */
#include "sound/WaveFile.h"

#include <gtest/gtest.h>

#include "sound/WaveFixture.h"

namespace orbelune {
namespace {

using testing::Bytes;
using testing::Chunk;
using testing::FormatRecord;
using testing::Riff;

const Bytes kFmt8Mono = FormatRecord(1, 22050, 8);
const Bytes kFmt16Stereo = FormatRecord(2, 44100, 16);
// Eight bytes, an even length, so a chunk of these needs no pad byte; the values differ from those
// of kOdd, so a result shows which chunk it came from.
const Bytes kSamples = {1, 2, 3, 4, 5, 6, 7, 8};
const Bytes kOdd = {9, 9, 9};

// One image with its expected result. When `ok` is false the last two fields stay empty and are
// not compared.
struct WaveCase {
    const char* name;
    Bytes file;
    bool ok;
    Bytes format = {};  // expected "fmt " content when ok
    Bytes data = {};    // expected "data" content when ok
};

// Cuts bytes off the end and leaves the lengths in the headers as they were, so they promise more
// than the file holds. `drop` must not exceed the size, or the unsigned subtraction wraps.
Bytes Truncated(Bytes b, std::size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

// One byte short of the smallest format record the table accepts, which is 14 bytes.
Bytes Fmt13() {
    Bytes b = kFmt16Stereo;
    b.resize(13);
    return b;
}

// Thousands of small chunks before the format: a file walked header by header reads past any
// window of its bytes.
Bytes AfterManySmallChunks(const std::vector<Bytes>& chunks) {
    // Each junk chunk takes 8 header bytes, 3 of content and 1 of padding, so the format starts
    // about 120,000 bytes into the file.
    std::vector<Bytes> all(10000, Chunk("JUNK", kOdd));
    all.insert(all.end(), chunks.begin(), chunks.end());
    return Riff(all);
}

// The record keeps its valid first 16 bytes and is filled up with zeros. 70000 does not fit in 16
// bits, so a length cut to that size would return the wrong content.
Bytes LongFormat() {
    Bytes b = kFmt16Stereo;
    b.resize(70000, 0);
    return b;
}

// Shared by the parsing, mapping and probing tests. The entries fix these rules: format and data
// may come in either order, the first of each counts, an empty data chunk does not count as the
// first, and a chunk that runs past the end keeps the bytes that are there, provided the format
// still has 14.
std::vector<WaveCase> Cases() {
    // Some entries turn on exact sizes. A 16-byte format cut by 2 leaves 14 and passes; cut by 3
    // it leaves 13 and fails. Without its pad byte, the odd LIST chunk makes the walk land one
    // byte late: it reads "mt " and 0x10 as the name, then 0x01000000 as the length, which leads
    // past the end. A RIFF length of 4 + 8 + 16 = 28 covers "WAVE" and the format chunk alone, so
    // the data behind it does not count.
    return {
        {"many small chunks first",
         AfterManySmallChunks({Chunk("fmt ", kFmt16Stereo), Chunk("data", kSamples)}), true,
         kFmt16Stereo, kSamples},
        {"a format record longer than 64 KiB",
         Riff({Chunk("fmt ", LongFormat()), Chunk("data", kSamples)}), true, LongFormat(),
         kSamples},
        {"good 8-bit mono", Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}), true,
         kFmt8Mono, kSamples},
        {"good 16-bit stereo", Riff({Chunk("fmt ", kFmt16Stereo), Chunk("data", kSamples)}), true,
         kFmt16Stereo, kSamples},
        {"data before fmt", Riff({Chunk("data", kSamples), Chunk("fmt ", kFmt8Mono)}), true,
         kFmt8Mono, kSamples},
        {"odd chunk with pad byte",
         Riff({Chunk("LIST", kOdd), Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}), true,
         kFmt8Mono, kSamples},
        {"odd data chunk first", Riff({Chunk("data", kOdd), Chunk("fmt ", kFmt8Mono)}), true,
         kFmt8Mono, kOdd},
        {"odd chunk missing its pad byte",
         Riff({Chunk("LIST", kOdd, {}, false), Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}),
         false},
        {"fmt of 13 bytes", Riff({Chunk("fmt ", Fmt13()), Chunk("data", kSamples)}), false},
        {"fmt of 13 bytes after data", Riff({Chunk("data", kSamples), Chunk("fmt ", Fmt13())}),
         false},
        {"fmt of 14 bytes",
         Riff({Chunk("fmt ", Bytes(kFmt8Mono.begin(), kFmt8Mono.begin() + 14)),
               Chunk("data", kSamples)}),
         true, Bytes(kFmt8Mono.begin(), kFmt8Mono.begin() + 14), kSamples},
        {"first fmt and first data win",
         Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples), Chunk("fmt ", Fmt13()),
               Chunk("data", kOdd)}),
         true, kFmt8Mono, kSamples},
        {"empty data chunk is passed over",
         Riff({Chunk("data", {}), Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}), true,
         kFmt8Mono, kSamples},
        {"truncated data chunk keeps what is there",
         Truncated(Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}), 3), true, kFmt8Mono,
         Bytes(kSamples.begin(), kSamples.end() - 3)},
        {"data length far past the end",
         Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples, 0xFFFFFFF0u)}), true, kFmt8Mono,
         kSamples},
        {"truncated fmt chunk",
         Truncated(Riff({Chunk("data", kSamples), Chunk("fmt ", kFmt8Mono)}), 2), true,
         Bytes(kFmt8Mono.begin(), kFmt8Mono.end() - 2), kSamples},
        {"fmt cut below 14 bytes",
         Truncated(Riff({Chunk("data", kSamples), Chunk("fmt ", kFmt8Mono)}), 3), false},
        {"huge unknown chunk before fmt",
         Riff(
             {Chunk("JUNK", kOdd, 0xFFFFFFFFu), Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}),
         false},
        {"RIFF length larger than the file",
         Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}, 0x7FFFFFFFu), true, kFmt8Mono,
         kSamples},
        {"RIFF length ending before data",
         Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)},
              static_cast<std::uint32_t>(4 + 8 + kFmt8Mono.size())),
         false},
        {"no data chunk", Riff({Chunk("fmt ", kFmt8Mono)}), false},
        {"no fmt chunk", Riff({Chunk("data", kSamples)}), false},
        {"header cut inside a chunk header",
         Truncated(Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}), kSamples.size() + 4),
         false},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false},
        {"not WAVE", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, false},
        {"shorter than the header", Bytes{'R', 'I', 'F', 'F', 4, 0}, false},
        {"empty file", Bytes{}, false},
    };
}

TEST(WaveFileTest, ParsesTableOfWaves) {
    for (const WaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Parsed from an exact-size heap copy so that a read past the end shows under ASan.
        const auto image = std::make_unique<std::uint8_t[]>(c.file.size() + 1);
        std::copy(c.file.begin(), c.file.end(), image.get());
        const std::span<const std::uint8_t> view(image.get(), c.file.size());
        const std::optional<WaveChunks> chunks = ParseWave(view);
        // An ASSERT, because the optional is dereferenced below; the first mismatch therefore ends
        // the test and the remaining cases do not run.
        ASSERT_EQ(chunks.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(Bytes(chunks->format.begin(), chunks->format.end()), c.format);
            EXPECT_EQ(Bytes(chunks->data.begin(), chunks->data.end()), c.data);
            // Both results are views into the input, so they must end within it even where the
            // header declares 0xFFFFFFF0 bytes of data.
            EXPECT_LE(chunks->data.data() + chunks->data.size(), view.data() + view.size());
            EXPECT_LE(chunks->format.data() + chunks->format.size(), view.data() + view.size());
        }
    }
}

TEST(WaveFileTest, MapsTableOfWaveFiles) {
    testing::TempDir dir("wavefile");
    for (const WaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / "case.wav";
        testing::WriteFile(path, c.file);
        // Declared inside the loop, so the wave and its copy are gone before the next case
        // overwrites the same path.
        const std::optional<MappedWave> wave = MapWaveFile(path);
        ASSERT_EQ(wave.has_value(), c.ok);
        if (c.ok) {
            const MappedWave copy = *wave;  // the views survive a copy
            EXPECT_EQ(Bytes(copy.Format().begin(), copy.Format().end()), c.format);
            EXPECT_EQ(Bytes(copy.Data().begin(), copy.Data().end()), c.data);
        }
    }
}

// The chunk headers alone give what the whole file gives, and the samples read from where they
// lie are the data chunk's.
TEST(WaveFileTest, ProbesTableOfWaveFilesAsTheyAreMapped) {
    testing::TempDir dir("waveprobe");
    for (const WaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / "case.wav";
        testing::WriteFile(path, c.file);
        std::string mappedWhy;
        std::string probedWhy;
        const std::optional<MappedWave> mapped = MapWaveFile(path, &mappedWhy);
        const std::optional<WaveLayout> layout = ProbeWaveFile(path, &probedWhy);
        ASSERT_EQ(layout.has_value(), c.ok);
        // Compared for every case, so a refused file gets the same reason whether it is mapped or
        // only probed.
        EXPECT_EQ(probedWhy, mappedWhy);
        if (c.ok) {
            ASSERT_TRUE(mapped.has_value());
            EXPECT_EQ(layout->format, c.format);
            EXPECT_EQ(layout->dataLength, c.data.size());
            EXPECT_EQ(layout->pcm, mapped->pcm);
            // The layout holds no samples, only where they lie, so the path is needed again and
            // must still name the file that was probed.
            const std::shared_ptr<SampleBlock> samples = ReadWaveSamples(path, *layout);
            ASSERT_NE(samples, nullptr);
            EXPECT_EQ(Bytes(samples->Bytes().begin(), samples->Bytes().end()), c.data);
        }
    }
}

// Samples read later than the headers: a file changed in between says so, and gives nothing.
TEST(WaveFileTest, SamplesGoneSinceTheProbeAreNamed) {
    testing::TempDir dir("wavegone");
    const auto path = dir.path() / "gone.wav";
    const Bytes file = Riff({Chunk("fmt ", kFmt16Stereo), Chunk("data", kSamples)});
    struct Case {
        const char* name;
        // Applied between the probe and the read. It is a plain function pointer, so the lambdas
        // below cannot capture anything.
        void (*change)(const std::filesystem::path&);
        std::string why;
    };
    // The whole file is 12 + 24 + 16 = 52 bytes and its samples start at 44. Cutting it to 40 ends
    // it inside the data chunk's header, before the first sample.
    const Case cases[] = {
        {"cut short", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 40); },
         "cut short since the game started"},
        {"removed", [](const std::filesystem::path& p) { std::filesystem::remove(p); },
         "unreadable: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, since the previous one has shortened or removed it.
        testing::WriteFile(path, file);
        const std::optional<WaveLayout> layout = ProbeWaveFile(path);
        ASSERT_TRUE(layout.has_value());
        c.change(path);
        std::string why;
        EXPECT_EQ(ReadWaveSamples(path, *layout, &why), nullptr);
        EXPECT_EQ(why, c.why);
    }
}

// WAVE_FORMAT_EXTENSIBLE: the plain record, then its size, valid bits, speaker mask and the
// sub-format GUID, whose first two bytes are the sub-format's tag (1 = PCM, 3 = float).
Bytes Extensible(int channels, int rate, int bits, int subTag) {
    // The tag 0xFFFE marks the extensible form, so the real encoding has to be taken from the
    // sub-format.
    Bytes b = FormatRecord(channels, rate, bits, 0xFFFE);
    // The number of bytes that follow this field: 2 for the valid bits, 4 for the speaker mask and
    // 16 for the GUID. With the 16-byte record and this field the whole comes to 40.
    testing::Put16(b, 22);
    testing::Put16(b, static_cast<std::uint32_t>(bits));
    // Mask 4 is the front centre speaker; 3 is front left and front right.
    testing::Put32(b, channels == 1 ? 4 : 3);
    testing::Put16(b, static_cast<std::uint32_t>(subTag));
    // The other 14 bytes of the GUID, the same for PCM and float.
    b.insert(b.end(),
             {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
    return b;
}

// A format that cannot be played is no reason to refuse the file: each case must map, and only
// `pcm` stays empty.
TEST(WaveFileTest, DecodesThePcmFormat) {
    testing::TempDir dir("waveformat");
    struct FormatCase {
        Bytes format;
        std::optional<Mixer::PcmFormat> pcm;
    };
    // 14 bytes end before the bit depth, yet 16 bits are expected; 4 bytes a frame over 2 channels
    // give 2 bytes a sample.
    Bytes shortForm(kFmt16Stereo.begin(), kFmt16Stereo.begin() + 14);
    Bytes cut = Extensible(2, 44100, 16, 1);
    // One byte less than the full 40, so the sub-format GUID is incomplete and the format must not
    // decode.
    cut.resize(39);
    const std::vector<FormatCase> cases = {
        {kFmt8Mono, Mixer::PcmFormat{1, 22050, 8, 1}},
        {kFmt16Stereo, Mixer::PcmFormat{2, 44100, 16, 4}},
        {shortForm, Mixer::PcmFormat{2, 44100, 16, 4}},
        {FormatRecord(1, 22050, 4, 2), std::nullopt},  // ADPCM: read, but not playable here
        {FormatRecord(2, 44100, 24), std::nullopt},
        {FormatRecord(3, 44100, 16), std::nullopt},
        {FormatRecord(1, 0, 16), std::nullopt},
        {Extensible(2, 44100, 16, 1), Mixer::PcmFormat{2, 44100, 16, 4}},
        {Extensible(1, 22050, 8, 1), Mixer::PcmFormat{1, 22050, 8, 1}},
        {Extensible(2, 44100, 32, 3), std::nullopt},  // float
        {Extensible(2, 44100, 24, 1), std::nullopt},
        {cut, std::nullopt},
    };
    for (const FormatCase& c : cases) {
        const auto path = dir.path() / "f.wav";
        testing::WriteFile(path, Riff({Chunk("fmt ", c.format), Chunk("data", kSamples)}));
        const std::optional<MappedWave> wave = MapWaveFile(path);
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->pcm, c.pcm);
    }
}

// Two limits apply, and the cases sit just below and just above each. Length alone refuses 91 s of
// 8-bit mono, which is small in memory, while ADPCM, which does not decode, is held to the size
// limit only.
TEST(WaveFileTest, ASoundMayLastNinetySecondsAndHoldTwelveMegabytes) {
    struct Case {
        const char* name;
        Bytes format;
        double seconds;
        bool refused;
    };
    // Stereo at 44.1 kHz takes 176400 bytes a second, plus 88200 for the copy converted to the mix
    // rate. 47 s make 12,436,200 bytes, under the 12 MiB of 12,582,912; 48 s make 12,700,800,
    // which is over.
    const Case cases[] = {
        {"16-bit mono at the mix rate, 90 s", FormatRecord(1, 22050, 16), 90, false},
        {"16-bit mono at the mix rate, 91 s", FormatRecord(1, 22050, 16), 91, true},
        {"8-bit mono at 8 kHz, 90 s", FormatRecord(1, 8000, 8), 90, false},
        {"8-bit mono at 8 kHz, 91 s", FormatRecord(1, 8000, 8), 91, true},
        {"8-bit mono at 8 kHz, 899 s", FormatRecord(1, 8000, 8), 899, true},
        {"16-bit stereo at 44.1 kHz, 47 s", FormatRecord(2, 44100, 16), 47, false},
        {"16-bit stereo at 44.1 kHz, 48 s", FormatRecord(2, 44100, 16), 48, true},
        {"ADPCM, 11 MB", FormatRecord(1, 22050, 4, 2), 11 * 1024 * 1024 / 11025.0, false},
        {"ADPCM, 13 MB", FormatRecord(1, 22050, 4, 2), 13 * 1024 * 1024 / 11025.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No file is behind this wave: the format and the data length are enough to judge the
        // cost, so long sounds need no long files here.
        MappedWave wave;
        wave.pcm = Mixer::DecodeFormat(c.format);
        // The record's bytes per second, little-endian from offset 8. Three bytes are enough for
        // the rates used here, and two would not be: 176400 is more than 65535.
        const auto bytesPerSecond =
            static_cast<double>(c.format[8] | c.format[9] << 8 | c.format[10] << 16);
        wave.dataLength = static_cast<std::size_t>(c.seconds * bytesPerSecond);
        const std::string why = WaveCostRefusal(wave, Mixer::kDefaultRate);
        EXPECT_EQ(!why.empty(), c.refused) << why;
    }
}

// A sound's samples are held once, by the effect and its buffers together; only a wave the mixer
// cannot mix as it is adds the copy converted for mixing.
TEST(WaveFileTest, ASoundHoldsItsSamplesOnceAndAnyConvertedCopy) {
    struct Case {
        const char* name;
        Bytes format;
        std::size_t bytes;
        std::int64_t held;
    };
    // Each playable case is one second long, and a converted copy is 16-bit at the mix rate, 44100
    // bytes for mono. With half a frame over, the original counts in full at 88202 bytes, but the
    // copy holds whole frames only, 88200. ADPCM gets no copy because it cannot be mixed.
    const Case cases[] = {
        {"16-bit mono at the mix rate", FormatRecord(1, 22050, 16), 44100, 44100},
        {"16-bit stereo at the mix rate", FormatRecord(2, 22050, 16), 88200, 88200},
        {"16-bit stereo, half a frame over", FormatRecord(2, 22050, 16), 88202, 88202 + 88200},
        {"16-bit mono at 44.1 kHz", FormatRecord(1, 44100, 16), 88200, 88200 + 44100},
        {"8-bit mono at the mix rate", FormatRecord(1, 22050, 8), 22050, 22050 + 44100},
        {"ADPCM, unplayable", FormatRecord(1, 22050, 4, 2), 11025, 11025},
    };
    for (const Case& c : cases) {
        MappedWave wave;
        wave.pcm = Mixer::DecodeFormat(c.format);
        wave.dataLength = c.bytes;
        EXPECT_EQ(SoundBytes(wave, Mixer::kDefaultRate), c.held) << c.name;
    }
}

TEST(WaveFileTest, RefusesWhatCannotBeRead) {
    testing::TempDir dir("wavemissing");
    EXPECT_FALSE(MapWaveFile(dir.path() / "absent.wav"));
    EXPECT_FALSE(MapWaveFile(dir.path()));  // a folder
    // Larger than any sound of the game: refused before anything is read (a sparse file).
    const auto big = dir.path() / "big.wav";
    testing::WriteFile(big, Riff({Chunk("fmt ", kFmt8Mono), Chunk("data", kSamples)}));
    // The headers stay valid and the size is one byte over the limit, so the size alone must cause
    // the refusal.
    std::filesystem::resize_file(big, kMaxWaveFileBytes + 1);
    EXPECT_FALSE(MapWaveFile(big));
    EXPECT_FALSE(FindWaveResource("Sound\\bfire.wav"));
    // The headers alone refuse the same files for the same reasons.
    for (const std::filesystem::path& path : {dir.path() / "absent.wav", dir.path(), big}) {
        SCOPED_TRACE(path.string());
        std::string mapped;
        std::string probed;
        EXPECT_FALSE(MapWaveFile(path, &mapped));
        EXPECT_FALSE(ProbeWaveFile(path, &probed));
        // Without this check, two empty reasons would pass as equal.
        EXPECT_FALSE(probed.empty());
        EXPECT_EQ(probed, mapped);
    }
}

}  // namespace
}  // namespace orbelune
