// The game folders reach the machine only through the platform's one public header, and the
// folders around the game loop see the game's state, never the loop itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Boundary, GameFoldersIncludeOnlyThePlatformHeaderAndNeverSdlNorTheLoopFromOutside) {
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    int files = 0;
    for (std::string folder : {"shell", "game", "view", "input", "help", "save"}) {
        bool mayRunTheLoop = folder == "shell" || folder == "game";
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
                bool loop = header == "game/game.h" && !mayRunTheLoop;
                EXPECT_FALSE(platformOther || sdl || loop)
                    << entry.path().string() << ":" << n << " includes " << header;
            }
        }
    }
    EXPECT_GT(files, 10) << "the folders were found";
}

}  // namespace
