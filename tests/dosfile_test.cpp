// DOS text-mode files: the bytes written and the lines read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class DosFiles : public ::testing::Test {
protected:
    fs::path oldDir, dir;
    void SetUp() override {
        oldDir = fs::current_path();
        dir = fs::temp_directory_path() / ("kk-files-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(oldDir);
        fs::remove_all(dir);
    }
    static std::string bytesOf(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeBytes(const char* name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
};

TEST_F(DosFiles, WritingTurnsLineFeedsIntoCrLf) {
    DosFile* f = dosOpen("POKER.DAT", "wt");
    ASSERT_NE(f, nullptr);
    dosPrintf(f, "%s\n%d\n%d\n", "ABC\r", 150, 3);
    EXPECT_EQ(dosClose(f), 0);
    EXPECT_EQ(bytesOf("POKER.DAT"), std::string("ABC\r\r\n150\r\n3\r\n"));
}

TEST_F(DosFiles, ReadingDropsCrStopsAtLfLimitOr26) {
    struct Case { std::string bytes; int limit; std::vector<std::string> lines; } cases[] = {
        {"ABC\r\r\n150\r\n3\r\n", 13, {"ABC\n", "150\n", "3\n"}},
        {"A\rB\nC", 13, {"AB\n", "C"}},
        {"12345\n", 5, {"1234", "5\n"}},
        {"\n\n", 2, {"\n", "\n"}},
        {"AB\x1A" "CD\n", 13, {"AB"}},
        {"\x1A" "CD\n", 13, {}},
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

TEST_F(DosFiles, OnlyPlainNamesOpen) {
    for (const char* name : {"../POKER.DAT", "/tmp/POKER.DAT", "", ".hidden", "a/b", "x y"})
        EXPECT_EQ(dosOpen(name, "w"), nullptr) << name;
    EXPECT_EQ(dosOpen("POKER.DAT", "a"), nullptr);
    EXPECT_EQ(dosOpen("MISSING.DAT", "r"), nullptr);
    EXPECT_FALSE(fs::exists(dir / ".hidden"));
}

}  // namespace
