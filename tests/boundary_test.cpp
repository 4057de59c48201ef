// The game folders reach the machine only through the platform's one public header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Boundary, GameFoldersIncludeOnlyThePlatformHeaderAndNeverSdl) {
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    int files = 0;
    for (const char* folder : {"shell", "game", "view", "input", "help", "save"}) {
        fs::path root = fs::path(KK_SOURCE_DIR) / "src" / folder;
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string header = m[1];
                bool platformOther = header.rfind("platform/", 0) == 0 && header != "platform/platform.h";
                bool sdl = header.find("SDL") != std::string::npos;
                EXPECT_FALSE(platformOther || sdl)
                    << entry.path().string() << ":" << n << " includes " << header;
            }
        }
    }
    EXPECT_GT(files, 10) << "the folders were found";
}

}  // namespace
