/*
 * Exercises reading, writing, replacing and probing whole files against a real file system, each
 * test in a temporary folder of its own. The expected bytes, names and permissions are read back
 * through small helpers here and not through the functions under test, so a fault in one cannot
 * hide a fault in another. Failures are provoked with real means: absent folders, a pipe,
 * /dev/full and a lowered file size limit, and the reported reason is compared with the system's
 * own error text. The size limit and the umask belong to the whole process, so both are put back
 * before a test goes on.
 */
#include "platform/files/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"

namespace orbelune {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Stream buffer iterators copy raw bytes, white space and zeros included. A file that cannot be
// opened reads as empty, so a test that cares whether a file exists must ask that separately.
Bytes Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// next line can already read it. An existing file is cut to the new bytes; errors are not
// reported.
void Write(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Runs `write` as on a nearly full disk: no file of this process may grow past 4 KiB, and a
// write beyond fails (EFBIG) rather than ending the process.
bool With4KiBFiles(const std::function<bool()>& write) {
    rlimit saved{};
    // Returning true here makes the caller's expectation of a failed write fail as well, so the
    // test cannot pass without the limit.
    if (::getrlimit(RLIMIT_FSIZE, &saved) != 0) {
        ADD_FAILURE() << "getrlimit";
        return true;
    }
    // The default action of SIGXFSZ ends the process; with the signal ignored, the write returns
    // EFBIG instead.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down. The hard limit stays, because a process without privileges
    // could not raise that one again.
    small.rlim_cur = 4096;
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    EXPECT_TRUE(limited) << "setrlimit";
    const bool written = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The signal comes back after the limit, so there is no moment in which the limit holds while
    // the default action would end the process.
    std::signal(SIGXFSZ, savedSignal);
    return written;
}

TEST(WholeFileTest, ReadsAWholeFileOrSaysWhyNot) {
    test::TempDir dir("orbelune-wholefile");
    // Zeros, a newline and 0x1A in the middle would show a reader that stops at a terminator or
    // works in text mode.
    const Bytes five = {0x00, 0xFF, 0x0A, 0x00, 0x1A};
    Write(dir / "five.bin", five);
    Write(dir / "empty.bin", {});
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // The limit is inclusive: five bytes pass with maxBytes 5 and are refused with 4. Whatever is
    // refused yields no bytes at all, not the part that would fit, and a file that is too large is
    // told by its status alone, with an empty why.
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::uintmax_t maxBytes;
        WholeFile::Status status;
        std::string why;
        Bytes bytes;
    };
    const Case cases[] = {
        {"exactly the limit", dir / "five.bin", 5, WholeFile::kRead, "", five},
        {"empty", dir / "empty.bin", 5, WholeFile::kRead, "", {}},
        {"one byte over the limit", dir / "five.bin", 4, WholeFile::kTooLarge, "", {}},
        {"missing", dir / "none.bin", 5, WholeFile::kMissing, "missing", {}},
        {"a folder", dir.path(), 5, WholeFile::kUnreadable, "unreadable: a folder, not a file", {}},
        // A pipe with no writer would hold a reader for ever.
        {"a pipe", dir / "pipe", 5, WholeFile::kUnreadable, "unreadable: not a regular file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WholeFile file = ReadWholeFile(c.file, c.maxBytes);
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.why, c.why);
        EXPECT_EQ(file.bytes, c.bytes);
    }
}

TEST(WholeFileTest, WritesEveryByteOrLeavesNoRegularFileBehind) {
    test::TempDir dir("orbelune-writefile");
    const Bytes bytes(100'000, 0x5A);
    const auto file = dir / "out.bin";
    // The old file is twice as long as the new bytes, so a write that did not truncate would leave
    // 100,000 old bytes at the end.
    Write(file, Bytes(200'000, 1));
    ASSERT_TRUE(WriteWholeFile(file, bytes));
    EXPECT_EQ(Read(file), bytes) << "a longer file it replaces is cut to the new bytes";

    std::string why;
    EXPECT_FALSE(WriteWholeFile(dir / "no" / "such" / "out.bin", bytes, &why));
    EXPECT_EQ(why, std::strerror(ENOENT));
    // /dev/full opens like any file and fails each write with ENOSPC, so this reaches the error
    // path after a successful open.
    EXPECT_FALSE(WriteWholeFile("/dev/full", bytes, &why));
    EXPECT_EQ(why, std::strerror(ENOSPC));
    EXPECT_TRUE(std::filesystem::exists("/dev/full")) << "a device is left alone";

    // A file that can only be written in part, as on a full disk: the part is removed.
    const bool written =
        With4KiBFiles([&] { return WriteWholeFile(dir / "cut.bin", bytes, &why); });
    EXPECT_FALSE(written);
    EXPECT_EQ(why, std::strerror(EFBIG));
    EXPECT_FALSE(std::filesystem::exists(dir / "cut.bin"));
}

// A file replaced whole or not at all: what was there stays until the new bytes are all on the
// disk, and a write that fails leaves the old file and no temporary beside it.
TEST(WholeFileTest, ReplacesAFileWholeOrLeavesItAsItWas) {
    test::TempDir dir("orbelune-replacefile");
    const auto file = dir / "table.txt";
    // The new content is longer than the old and the lengths differ, so a mix of both could not
    // compare equal.
    const Bytes before(3000, 'a');
    const Bytes after(100'000, 'b');
    Write(file, before);
    std::string why;
    ASSERT_TRUE(ReplaceWholeFile(file, after, &why)) << why;
    EXPECT_EQ(Read(file), after);

    // 200,000 bytes are far beyond the 4096 allowed, so the failure comes while the new bytes are
    // being written, before the old file may be touched.
    const bool replaced =
        With4KiBFiles([&] { return ReplaceWholeFile(file, Bytes(200'000, 'c'), &why); });
    EXPECT_FALSE(replaced);
    EXPECT_EQ(why, std::strerror(EFBIG));
    EXPECT_EQ(Read(file), after) << "the old file stays as it was";
    // Counts the folder's entries: one means table.txt alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file is left";

    EXPECT_FALSE(ReplaceWholeFile(dir / "no" / "such.txt", after, &why));
    EXPECT_EQ(why, std::strerror(ENOENT));
    // A device is written straight, never renamed over.
    EXPECT_FALSE(ReplaceWholeFile("/dev/full", after, &why));
    EXPECT_EQ(why, std::strerror(ENOSPC));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(WholeFileTest, CanWriteFileSaysWhetherAFileCouldBeWrittenAndLeavesNothing) {
    test::TempDir dir("orbelune-canwrite");
    std::string why;
    EXPECT_TRUE(CanWriteFile(dir / "new.txt", &why)) << why;
    Write(dir / "old.txt", {1, 2, 3});
    EXPECT_TRUE(CanWriteFile(dir / "old.txt", &why)) << why;
    // Probing an existing file must not truncate it.
    EXPECT_EQ(Read(dir / "old.txt"), Bytes({1, 2, 3}));
    // Only old.txt is left, so the probe of new.txt has removed whatever it created.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_TRUE(CanWriteFile("/dev/full", &why)) << "a device opens; its writes fail later";
    EXPECT_FALSE(CanWriteFile(dir / "no" / "such.txt", &why));
    EXPECT_EQ(why, std::strerror(ENOENT));
}

std::string Text(const std::filesystem::path& file) {
    const Bytes bytes = Read(file);
    return {bytes.begin(), bytes.end()};
}

// Sorted, because a directory iterator promises no order.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The mask drops the file type and keeps the permission bits with set-user, set-group and sticky.
// It follows links, and gives 0 if the file cannot be examined, as the structure starts zeroed.
mode_t Mode(const std::filesystem::path& file) {
    struct stat s {};
    ::stat(file.c_str(), &s);
    return s.st_mode & 07777;
}

// An old file keeps its permissions; a new one gets 0666 less the umask, and always read and
// write for its owner: a page's C library reports a umask of 0777 (its file system applies
// none), and the next start must still read the file.
TEST(WholeFileTest, AReplacedFileKeepsItsPermissionsAndANewOneStaysItsOwners) {
    test::TempDir dir("orbelune-replacemode");
    const auto file = dir / "a.ini";
    // Sets a known umask and keeps the caller's: 0666 less 022 is the 0644 expected below.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(ReplaceWholeFile(file, "first\n"));
    EXPECT_EQ(Mode(file), 0644u);
    ::chmod(file.c_str(), 0600);
    std::string why;
    ASSERT_TRUE(ReplaceWholeFile(file, "second\n", &why)) << why;
    EXPECT_EQ(Text(file), "second\n");
    EXPECT_EQ(Mode(file), 0600u);
    ::umask(0777);
    // 0666 less 0777 leaves nothing, so the 0600 expected below comes from the owner's guaranteed
    // read and write alone.
    const bool closed = ReplaceWholeFile(dir / "b.ini", "text\n");
    ::umask(077);
    const bool own = ReplaceWholeFile(dir / "c.ini", "text\n");
    ::umask(mask);
    // Asserted only now that the umask is restored, since a failed ASSERT leaves the test at once.
    ASSERT_TRUE(closed && own);
    EXPECT_EQ(Mode(dir / "b.ini"), 0600u);
    EXPECT_EQ(Mode(dir / "c.ini"), 0600u);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.ini", "b.ini", "c.ini"}))
        << "nothing left beside them";
}

TEST(WholeFileTest, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    test::TempDir dir("orbelune-replacelink");
    std::filesystem::create_directories(dir / "real");
    Write(dir / "real" / "a.ini", {'o', 'l', 'd'});
    // A relative target is resolved from the link's own folder, not from the working directory.
    std::filesystem::create_symlink("real/a.ini", dir / "link.ini");
    std::string why;
    ASSERT_TRUE(ReplaceWholeFile(dir / "link.ini", "new\n", &why)) << why;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(Text(dir / "real" / "a.ini"), "new\n");
    // A temporary file would have shown up here, beside the real file.
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"a.ini"});
}

TEST(WholeFileTest, AFileThatCannotBeReplacedLeavesTheOldOneAndNothingElse) {
    test::TempDir dir("orbelune-replacefail");
    Write(dir / "plain", {'x'});
    std::filesystem::create_directories(dir / "folder.ini");
    struct Case {
        std::filesystem::path file;
        int error;
    };
    // A plain file used as a folder, a folder that is absent, and a target that is itself a
    // folder, each with the system error it must report.
    const Case cases[] = {{dir / "plain" / "a.ini", ENOTDIR},
                          {dir / "missing" / "a.ini", ENOENT},
                          {dir / "folder.ini", EISDIR}};
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ReplaceWholeFile(c.file, "text\n", &why)) << c.file;
        EXPECT_EQ(why, std::strerror(c.error)) << c.file;
    }
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder.ini", "plain"}));
    EXPECT_EQ(Text(dir / "plain"), "x");
}

}  // namespace
}  // namespace orbelune
