// Measures the report screens and the page's statistics count on the headless host: F3 and F4
// from the key to the complete screen and from the closing key to the screen given back, F4
// over a history of many hands, and the stepped count's first answer and its slices.
//   build/bench/report_bench [hands]   (default 10,000 hands)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "history_file.h"
#include "program_state.h"
#include "report/statscount.h"
#include "reportview/reportview.h"

using namespace platform;
namespace hl = platform::headless;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ScreenTimes {
    double shown, restored;
};

// Opens a report screen over the game screen and closes it with a key: the milliseconds to the
// first wait of the screen, and from the key's read to the return.
ScreenTimes timeScreen(const std::function<void()>& show, int screens) {
    Clock::time_point start, keyed;
    double shown = 0;
    hl::Script script;
    for (int i = 0; i < screens; ++i) {
        script.push_back(hl::check([&, i] {
            if (i == 0) shown = msSince(start);
            keyed = Clock::now();
        }));
        script.push_back(hl::key(' '));
    }
    double restored = 0;
    hl::start({}, script);
    hl::run([&] {
        startAsTheProgramDoes();
        startGame(0);
        start = Clock::now();
        show();
        restored = msSince(keyed);
    });
    return {shown, restored};
}

void timeScreens(long hands) {
    resetProgramState();
    for (std::int16_t stake : {1, 3}) {
        ScreenTimes t = timeScreen([stake] { showStrategyScreen(stake, nullptr); }, 1);
        std::printf("F3, stakes %s: screen complete in %.2f ms, given back in %.2f ms\n",
                    stake == 1 ? "1-2" : "3-5", t.shown, t.restored);
    }
    // Written by a child, so that this process's first F4 builds the odds tables itself.
    if (pid_t child = ::fork(); child == 0) {
        writeHistoryFile(historyFileName, hands, 5, "roskaa\n");
        std::_Exit(0);
    } else {
        ::waitpid(child, nullptr, 0);
    }
    for (const char* run : {"first (tables built)", "again"}) {
        ScreenTimes t = timeScreen([] { showStatisticsScreen(); }, 2);
        std::printf("F4 over %ld hands, %s: screen complete in %.2f ms, given back in %.2f ms\n", hands, run,
                    t.shown, t.restored);
    }
}

// The page's count natively: the first answer, each slice's time and the whole.
void timeStepped(long hands) {
    Clock::time_point start = Clock::now();
    startStatsCount();
    std::string first = reportJson(countedStatsReport());
    std::printf("stepped count over %ld hands: the file's own figures in %.1f ms (%zu bytes of JSON)\n",
                hands, msSince(start), first.size());
    std::vector<double> slices;
    start = Clock::now();
    for (bool more = true; more;) {
        Clock::time_point s = Clock::now();
        more = statsCountStep();
        slices.push_back(msSince(s));
    }
    std::sort(slices.begin(), slices.end());
    std::printf("  %zu slices, median %.2f ms, 99th percentile %.2f ms, max %.2f ms; all deals in %.1f s\n",
                slices.size(), slices[slices.size() / 2], slices[slices.size() * 99 / 100], slices.back(),
                msSince(start) / 1000);
}

}  // namespace

int main(int argc, char** argv) {
    long hands = argc > 1 ? std::atol(argv[1]) : 10'000;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kk-report-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    timeScreens(hands);
    timeStepped(hands);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
}
