// DOS text-mode files: the bytes written, the lines read back, and a write that replaces
// the old file whole or not at all.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "scratch_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks the DOS style file calls through the bytes on the disk, in a scratch folder in which the
// plain file names of the tests are found. The raw helpers read and write without any translation,
// so a test can set up a file behind the calls' back and see exactly what they stored. Writing
// goes to a second file with .tmp added to the name, and closing puts it in the place of the old
// one; the later tests break that path at different points and expect the old bytes to survive.
class DosFiles : public ::testing::Test {
protected:
    // Must be declared before dir, which is a reference to its path and is bound when the fixture
    // is built.
    ScratchFolder scratch{"files"};
    const fs::path& dir = scratch.path();
    static std::string bytesOf(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the next call.
    static void writeBytes(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
};

TEST_F(DosFiles, WritingTurnsLineFeedsIntoCrLf) {
    DosFile* f = dosOpen("POKER.DAT", "wt");
    ASSERT_NE(f, nullptr);
    // The carriage return after ABC belongs to the text and is kept. Each line feed gains one of
    // its own, hence two in a row in the first line.
    dosPrintf(f, "%s\n%d\n%d\n", "ABC\r", 150, 3);
    EXPECT_EQ(dosClose(f), 0);
    EXPECT_EQ(bytesOf("POKER.DAT"), std::string("ABC\r\r\n150\r\n3\r\n"));
}

TEST_F(DosFiles, ReadingDropsCrStopsAtLfLimitOr26) {
    // limit counts the closing zero: with 5, "12345\n" comes back as "1234" and then "5\n". The
    // literals with byte 26 are split because C and D are hexadecimal digits and would be read as
    // part of the escape.
    struct Case {
        std::string bytes;
        int limit;
        std::vector<std::string> lines;
    } cases[] = {
        {"ABC\r\r\n150\r\n3\r\n", 13, {"ABC\n", "150\n", "3\n"}},
        {"A\rB\nC", 13, {"AB\n", "C"}},
        {"12345\n", 5, {"1234", "5\n"}},
        {"\n\n", 2, {"\n", "\n"}},
        {"AB\x1A"
         "CD\n",
         13,
         {"AB"}},
        {"\x1A"
         "CD\n",
         13,
         {}},
        {"", 13, {}},
    };
    for (const auto& c : cases) {
        writeBytes("POKER.DAT", c.bytes);
        DosFile* f = dosOpen("POKER.DAT", "rt");
        ASSERT_NE(f, nullptr);
        std::vector<std::string> got;
        char buffer[32];
        while (dosGets(buffer, c.limit, f)) got.push_back(buffer);
        dosClose(f);
        EXPECT_EQ(got, c.lines) << "file bytes: " << c.bytes;
    }
}

// Refused are names that lead to another folder, an empty name, a leading dot and a space, and
// also the append mode.
TEST_F(DosFiles, OnlyPlainNamesOpen) {
    for (const char* name : {"../POKER.DAT", "/tmp/POKER.DAT", "", ".hidden", "a/b", "x y"})
        EXPECT_EQ(dosOpen(name, "w"), nullptr) << name;
    EXPECT_EQ(dosOpen("POKER.DAT", "a"), nullptr);
    EXPECT_EQ(dosOpen("MISSING.DAT", "r"), nullptr);
    EXPECT_FALSE(fs::exists(dir / ".hidden"));
}

TEST_F(DosFiles, OnlyRegularFilesOpenSoThatNoReadBlocks) {
    fs::create_directory("POKER.HLP");
    // Opening a pipe for reading normally waits for a writer, so a missing check would show up
    // here as a test that hangs.
    ASSERT_EQ(::mkfifo("POKER.DAT", 0600), 0);
    EXPECT_EQ(dosOpen("POKER.HLP", "r"), nullptr);
    EXPECT_EQ(dosOpen("POKER.DAT", "r"), nullptr);  // a pipe without a writer would block
    EXPECT_EQ(dosOpen("POKER.HLP", "w"), nullptr);
    EXPECT_EQ(dosOpen("POKER.DAT", "w"), nullptr);
    EXPECT_TRUE(fs::is_directory("POKER.HLP"));
    EXPECT_TRUE(fs::is_fifo("POKER.DAT"));
}

// The names in the directory, sorted.
std::vector<std::string> namesInDirectory() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DosFiles, TheOldFileStaysWholeUntilTheCloseReplacesIt) {
    writeBytes("POKER.DAT", "OLD");
    ::chmod("POKER.DAT", 0600);
    DosFile* f = dosOpen("POKER.DAT", "wt");
    ASSERT_NE(f, nullptr);
    // The result counts the characters before translation: 4, although 5 bytes reach the file.
    EXPECT_EQ(dosPrintf(f, "NEW\n"), 4);
    EXPECT_EQ(bytesOf("POKER.DAT"), "OLD");
    EXPECT_EQ(dosOpen("POKER.DAT", "w"), nullptr) << "a second save at the same time is refused";
    EXPECT_EQ(dosClose(f), 0);
    EXPECT_EQ(bytesOf("POKER.DAT"), "NEW\r\n");
    EXPECT_EQ(namesInDirectory(), std::vector<std::string>{"POKER.DAT"});
    // The new file takes over the permissions of the one it replaces, here read and write for the
    // owner alone.
    EXPECT_EQ(fs::status("POKER.DAT").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// The leftover is longer than the new text, so any byte of it that survived would show in the
// result.
TEST_F(DosFiles, ATemporaryFileLeftByAKilledSaveIsTakenOver) {
    writeBytes("POKER.DAT", "OLD");
    writeBytes("POKER.DAT.tmp", "half a record");
    DosFile* f = dosOpen("POKER.DAT", "w");
    ASSERT_NE(f, nullptr);
    dosPrintf(f, "NEW");
    EXPECT_EQ(dosClose(f), 0);
    EXPECT_EQ(bytesOf("POKER.DAT"), "NEW");
    EXPECT_EQ(namesInDirectory(), std::vector<std::string>{"POKER.DAT"});
}

TEST_F(DosFiles, AFailedWriteOrRenameKeepsTheOldFile) {
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the code under test can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    for (const char* how : {"write", "rename"}) {
        SCOPED_TRACE(how);
        writeBytes("POKER.DAT", "OLD");
        DosFile* f = dosOpen("POKER.DAT", "wt");
        ASSERT_NE(f, nullptr);
        dosPrintf(f, "%s\n%d\n%d\n", "NAME\r", 150, 3);
        bool write = std::string(how) == "write";
        struct rlimit small = old;
        small.rlim_cur = 4;  // the flush at the close cannot write the whole record
        // Set just before the close, when the old file has already been written. Only the soft
        // limit is lowered, so it can be raised again afterwards. The other case removes the
        // temporary file, and the rename then has no source.
        if (write) ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        else fs::remove("POKER.DAT.tmp");
        int closed = dosClose(f);
        ::setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_EQ(closed, -1);
        EXPECT_EQ(bytesOf("POKER.DAT"), "OLD");
        EXPECT_EQ(namesInDirectory(), std::vector<std::string>{"POKER.DAT"});
    }
    std::signal(SIGXFSZ, previous);
}

// Renaming over a file needs write permission on the folder and not on the file, so the protection
// has to be noticed when the file is opened.
TEST_F(DosFiles, AWriteProtectedFileIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "as root every file may be written";
    writeBytes("POKER.DAT", "OLD");
    ::chmod("POKER.DAT", 0444);
    EXPECT_EQ(dosOpen("POKER.DAT", "wt"), nullptr);
    EXPECT_EQ(bytesOf("POKER.DAT"), "OLD");
}

}  // namespace
