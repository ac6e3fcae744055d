/*
 * Fills a temporary folder with minimal game files, runs RunDataCheck on it and examines the exit
 * code and the printed report. WriteCompleteFolder walks the GameFiles() table and writes what
 * Contents builds for each entry's kind, with Relative turning the entry's name into a path. A
 * test then spoils chosen entries and finds their report lines through LineOf. Because the folder
 * starts complete, a total below 68 ok can be put down to the spoiled entries.
 */
#include "app/DataCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "data/DataFixture.h"
#include "data/GameFiles.h"
#include "platform/files/DataPaths.h"

namespace orbelune {
namespace {

using testing::TempFolder;

// Appends the low bytes of v, least significant first, as BMP and RIFF store numbers: 11025 is
// 0x2B11, so four bytes come out as 11 2B 00 00 in hex. `bytes` must not exceed 4, since shifting
// a 32-bit value by 32 is undefined.
void Le(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A 2 x 2, 24-bit bottom-up BMP.
std::string TinyBmp() {
    std::string s = "BM";
    const int rowBytes = 8;  // 2 pixels x 3 bytes, padded to 4
    // The whole file is 14 + 40 + 16 = 70 bytes, and the pixels start at offset 54, just after the
    // two headers.
    Le(s, 14 + 40 + 2 * rowBytes, 4);
    Le(s, 0, 4);
    Le(s, 14 + 40, 4);
    Le(s, 40, 4);
    Le(s, 2, 4);
    Le(s, 2, 4);
    Le(s, 1, 2);
    Le(s, 24, 2);
    Le(s, 0, 4);
    Le(s, 2 * rowBytes, 4);
    Le(s, 2835, 4);
    Le(s, 2835, 4);
    Le(s, 0, 4);
    Le(s, 0, 4);
    s.append(std::string(2 * rowBytes, '\x40'));
    return s;
}

// 8-bit mono, `samples` samples at `rate`; tag 1 is PCM.
std::string Wav(std::uint32_t tag = 1, std::uint32_t rate = 11025, std::uint32_t samples = 4) {
    std::string fmt;
    Le(fmt, tag, 2);
    Le(fmt, 1, 2);
    Le(fmt, rate, 4);
    // The byte rate equals the sample rate because one mono 8-bit sample is one byte.
    Le(fmt, rate, 4);
    Le(fmt, 1, 2);
    Le(fmt, 8, 2);
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8-byte header: WAVE takes 4, the fmt chunk 8 + 16 and the
    // data header 8, so four samples give 40 in a 48-byte file.
    Le(s, 4 + 8 + 16 + 8 + samples, 4);
    s += "WAVEfmt ";
    Le(s, 16, 4);
    s += fmt;
    s += "data";
    Le(s, samples, 4);
    // Unsigned 8-bit sound is centred on 0x80, so this is silence.
    s += std::string(samples, '\x80');
    return s;
}

std::string TinyWav() {
    return Wav();
}

std::string Contents(const GameFile& f) {
    switch (f.kind) {
        case FileKind::kPicture:
            return TinyBmp();
        case FileKind::kFrameArray:
        case FileKind::kFrameList:
            return "2\n0 0 8 8 8 8 1 1 0\n8 0 16 8 8 8 1 1 1\n";
        case FileKind::kGlyphRects: {
            std::string s = "22\n";
            for (int i = 0; i < 22; ++i) {
                s += std::to_string(i * 8) + " 0 " + std::to_string(i * 8 + 8) + " 8\n";
            }
            return s;
        }
        case FileKind::kMasks:
            return std::string{0, 1};
        case FileKind::kPattern:
            return "2\n640 100\n-50 100\n";
        case FileKind::kStageMap:
            return "2\n10 0 0 3\n20 1 2 4\n";
        case FileKind::kItems:
            return "1\n100 250\n";
        case FileKind::kDemo:
            return "0 0 0 0\n1 2 1 1\n";
        case FileKind::kWave:
            return TinyWav();
    }
    return "";
}

// Game names separate folders with a backslash, which POSIX treats as an ordinary character;
// without the swap, Image\Start1.bmp would be one odd file name instead of a file in Image.
std::filesystem::path Relative(std::string_view gameName) {
    std::string s(gameName);
    std::replace(s.begin(), s.end(), '\\', '/');
    return std::filesystem::path(s);
}

void WriteCompleteFolder(const TempFolder& dir) {
    for (const GameFile& f : GameFiles()) {
        dir.Write(Relative(f.name), Contents(f));
    }
}

// Matches the name plus two blanks at the start of a line, so a longer name that begins the same
// way is not taken. An unreported name gives an empty string, in which the callers' searches fail.
std::string LineOf(const std::string& output, std::string_view name) {
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(std::string(name) + "  ", 0) == 0) {
            return line;
        }
    }
    return "";
}

TEST(DataCheckTest, ListsEveryFileOnceWithItsKind) {
    EXPECT_EQ(GameFiles().size(), 68u);
    std::vector<std::string_view> names;
    for (const GameFile& f : GameFiles()) {
        names.push_back(f.name);
        if (f.kind == FileKind::kMasks) {
            EXPECT_FALSE(f.frameFiles[0].empty()) << f.name;
        }
    }
    // adjacent_find compares neighbours only, so equal names must be sorted together first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(DataCheckTest, CompleteFolderPassesWithOneLinePerFile) {
    TempFolder dir;
    WriteCompleteFolder(dir);
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck(DataPaths(dir.Root()), out), 0) << out.str();
    const std::string text = out.str();
    EXPECT_EQ(text.rfind("data folder: " + dir.Root().string() + "\n", 0), 0u);
    for (const GameFile& f : GameFiles()) {
        std::string line = LineOf(text, f.name);
        EXPECT_NE(line.find("  ok"), std::string::npos) << line;
        EXPECT_NE(line.find((dir.Root() / Relative(f.name)).string()), std::string::npos) << line;
    }
    EXPECT_NE(LineOf(text, "Image\\Start1.bmp").find("2 x 2"), std::string::npos);
    EXPECT_NE(LineOf(text, "Image\\Score.rec").find("22 records"), std::string::npos);
    EXPECT_NE(LineOf(text, "Image\\Demo.dmo").find("2 records"), std::string::npos);
    EXPECT_NE(LineOf(text, "Image\\적(고정).col").find("6 of 6 masks"), std::string::npos);
    EXPECT_NE(text.find("68 files: 68 ok, 0 short, 0 missing, 0 malformed"), std::string::npos);
}

TEST(DataCheckTest, DamagedCopyIsNamedAndFails) {
    struct Damage {
        const char* name;
        std::optional<std::string> contents;  // none: the file is deleted
        const char* status;
        // A file with too few records still passes with 0; missing, malformed and unreadable files
        // give 1.
        int exitCode;
        bool folder = false;  // a folder in the file's place
    };
    // The BM and RIFF rows pass an explicit length because their text holds zero bytes, at which a
    // plain literal would be cut. The byte order mark has a literal of its own, or its last hex
    // escape would swallow the digit that follows. In the last row, 91 * 8000 samples at 8000 a
    // second make 91 seconds.
    const Damage damages[] = {
        {"Sound\\knife01.wav", std::nullopt, "  missing", 1},
        {"Image\\1\\원경.bmp", std::string("BM\x10\0\0\0", 6), "  malformed", 1},
        {"Sound\\Back.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "  malformed", 1},
        {"Image\\Stage1.map", std::string("-5\n"), "  malformed (record count -5", 1},
        {"Image\\Stage2.map", std::string("2\n1 0 25 1\n2 0 0 1\n"), "  malformed", 1},
        {"Image\\Patten2.ptn", std::string("3\n1 x 2\n"), "  malformed (record 0: not a number", 1},
        {"Image\\주인공.rec", std::string("3\n0 0 8 8 8 8 1 1 0\n"), "  short  1 of 3 records", 0},
        {"Image\\주인공.rec", std::nullopt, "  unreadable (a folder, not a file)", 1, true},
        {"Image\\Stage1.map", std::nullopt, "  unreadable (a folder, not a file)", 1, true},
        {"Image\\Demo.dmo", std::nullopt, "  unreadable (a folder, not a file)", 1, true},
        {"Image\\Stage1.itm",
         std::string("\xEF\xBB\xBF"
                     "1\n100 250\n"),
         "  ok  1 records", 0},
        {"Image\\Demo.dmo",
         std::string("\xEF\xBB\xBF"
                     "0 0 0 0\n"),
         "  ok  1 records", 0},
        {"Sound\\bfire.wav", Wav(2), "  malformed (a wave format the mixer cannot play", 1},
        {"Sound\\Back.wav", Wav(1, 8000, 91 * 8000), "  malformed (91 s long", 1},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        TempFolder dir;
        WriteCompleteFolder(dir);
        if (d.contents) {
            dir.Write(Relative(d.name), *d.contents);
        } else if (d.folder) {
            // The file has to go first, as a folder cannot be created under a name already taken.
            std::filesystem::remove(dir.Root() / Relative(d.name));
            std::filesystem::create_directory(dir.Root() / Relative(d.name));
        } else {
            std::filesystem::remove(dir.Root() / Relative(d.name));
        }
        std::ostringstream out;
        EXPECT_EQ(RunDataCheck(DataPaths(dir.Root()), out), d.exitCode) << out.str();
        EXPECT_NE(LineOf(out.str(), d.name).find(d.status), std::string::npos)
            << LineOf(out.str(), d.name);
        // Every other file is still fine.
        const bool itselfOk = std::string_view(d.status).starts_with("  ok");
        // Only the named entry may lose its ok, so the short row shows 67 although the check
        // returns 0. The leading blank keeps the number from matching the tail of a longer one.
        EXPECT_NE(out.str().find(itselfOk ? " 68 ok," : " 67 ok,"), std::string::npos) << out.str();
    }
}

TEST(DataCheckTest, AFileThePlayerMayNotReadIsUnreadableNotMissing) {
    TempFolder dir;
    WriteCompleteFolder(dir);
    std::filesystem::permissions(dir.Root() / "Image" / "Score.rec", std::filesystem::perms::none);
    std::filesystem::permissions(dir.Root() / "Sound" / "Menu3.wav", std::filesystem::perms::none);
    // Giving up root cannot be undone, so it happens in the child process that EXPECT_EXIT starts.
    // The group changes before the user, because afterwards the right to change it is gone. The
    // child exits with 0 only if the check returns 1, both lines give the reason and 68 - 2 = 66
    // files are ok.
    EXPECT_EXIT(
        {
            // Root reads any file: the check runs as nobody.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::exit(2);
            }
            std::ostringstream out;
            const int status = RunDataCheck(DataPaths(dir.Root()), out);
            const bool named = LineOf(out.str(), "Image\\Score.rec")
                                   .ends_with("  unreadable (Permission denied)") &&
                               LineOf(out.str(), "Sound\\Menu3.wav")
                                   .ends_with("  unreadable (Permission denied)") &&
                               out.str().find(" 66 ok,") != std::string::npos;
            std::exit(status == 1 && named ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DataCheckTest, NoDataFolderReportsEveryFileMissing) {
    TempFolder dir;
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck(DataPaths(dir.Root() / "nothing"), out), 1);
    EXPECT_NE(out.str().find("68 missing"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace orbelune
