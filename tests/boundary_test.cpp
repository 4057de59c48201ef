// The folders of src/ keep to their rooms: the game folders reach the machine only through the
// platform's one public header, SDL stays in its host's folder, the folders around the game
// loop see the game's state, never the loop itself, and the rules see the analysis only where
// they call it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Calls fn(file, line number, included header) for each quoted or angled include below folder.
void forEachInclude(const std::string& folder,
                    const std::function<void(const fs::path&, int, const std::string&)>& fn) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    fs::path root = fs::path(KK_SOURCE_DIR) / "src" / folder;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, include)) fn(entry.path(), n, m[1]);
        }
    }
}

struct FolderRule {
    const char* folder;
    bool mayRunTheLoop;  // may include game/game.h
    // Whether the folder may include this header of the analysis, the history or the reports.
    bool (*mayIncludeAnalysis)(const std::string& header);
    bool mayIncludeTheFront;  // view, input, help, save and shell
};

bool anyAnalysis(const std::string&) { return true; }
bool noAnalysis(const std::string&) { return false; }
// The rules call the best hold (the help's F1) and write the history, nothing else of the engine.
bool theGamesCalls(const std::string& h) { return h == "odds/besthold.h" || h == "history/history.h"; }
// The engine and the history read each other and nothing of the reports.
bool noReports(const std::string& h) { return !startsWith(h, "report/"); }

// clang-format off
constexpr FolderRule folderRules[] = {
    {"shell",   true,  anyAnalysis,   true},
    {"game",    true,  theGamesCalls, true},
    {"view",    false, noAnalysis,    true},
    {"input",   false, noAnalysis,    true},
    {"help",    false, noAnalysis,    true},
    {"save",    false, noAnalysis,    true},
    {"odds",    false, noReports,     false},
    {"history", false, noReports,     false},
    {"report",  false, anyAnalysis,   false},
    {"training",   false, anyAnalysis, true},
    {"reportview", false, anyAnalysis, true},
};
// clang-format on

bool isFront(const std::string& h) {
    for (const char* f : {"view/", "input/", "help/", "save/", "shell/"})
        if (startsWith(h, f)) return true;
    return false;
}

bool isAnalysis(const std::string& h) {
    return startsWith(h, "odds/") || startsWith(h, "history/") || startsWith(h, "report/");
}

TEST(Boundary, EachFolderIncludesOnlyWhatItsRoomAllows) {
    int includes = 0;
    for (const FolderRule& rule : folderRules) {
        SCOPED_TRACE(rule.folder);
        forEachInclude(rule.folder, [&](const fs::path& file, int n, const std::string& h) {
            ++includes;
            bool platformOther = startsWith(h, "platform/") && h != "platform/platform.h";
            bool sdl = h.find("SDL") != std::string::npos;
            bool loop = h == "game/game.h" && !rule.mayRunTheLoop;
            bool analysis = isAnalysis(h) && !startsWith(h, rule.folder) && !rule.mayIncludeAnalysis(h);
            bool front = isFront(h) && !rule.mayIncludeTheFront;
            EXPECT_FALSE(platformOther || sdl || loop || analysis || front)
                << file.string() << ":" << n << " includes " << h;
        });
    }
    EXPECT_GT(includes, 100) << "the folders were found";
}

// SDL's headers are included in the SDL host's folder alone, emscripten's in the page's; the
// common services at the top of src/platform include no host's own header, no host includes
// another's, and the platform includes nothing of the game above it.
TEST(Boundary, EachHostKeepsToItsFolder) {
    const std::vector<std::string> hosts = {"sdl", "headless", "web"};
    int includes = 0;
    forEachInclude("platform", [&](const fs::path& file, int n, const std::string& h) {
        ++includes;
        std::string own = fs::relative(file.parent_path(), fs::path(KK_SOURCE_DIR) / "src/platform").string();
        std::string where = file.string() + ":" + std::to_string(n) + " includes " + h;
        if (h.find("SDL") != std::string::npos) {
            EXPECT_EQ(own, "sdl") << where;
        }
        if (startsWith(h, "emscripten")) {
            EXPECT_EQ(own, "web") << where;
        }
        for (const std::string& host : hosts) {
            if (startsWith(h, ("platform/" + host + "/").c_str())) {
                EXPECT_EQ(own, host) << where;
            }
        }
        // The platform stands below the game; only a program's entry (the page's main) starts
        // the game and so sees it.
        bool entry = file.filename().string().ends_with("_main.cpp");
        EXPECT_FALSE(!entry && (isFront(h) || isAnalysis(h) || startsWith(h, "game/"))) << where;
    });
    EXPECT_GT(includes, 50) << "the platform was found";
}

}  // namespace
