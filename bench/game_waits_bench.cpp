// CPU of the game's own waits in the real window: GAME OVER, and hold selection by keys and
// by mouse, each for a few seconds, then ended by xdotool as a player would.
//   tests/x11/xvfb-run.sh build/bench/game_waits_bench
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "game/cards.h"
#include "game/game.h"
#include "game/state.h"
#include "input/input.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "view/deck.h"

namespace {

constexpr double measureSeconds = 5;

double cpuSeconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

std::atomic<bool> waiting{false};

// Once the program says it waits, measures the process's CPU for a while, then types keys.
std::thread measureThen(const char* name, const char* xdotoolArgs) {
    return std::thread([name, xdotoolArgs] {
        while (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double cpu = cpuSeconds();
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(measureSeconds));
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-28s %.2f %% of one core over %.1f s\n", name, 100 * (cpuSeconds() - cpu) / wall, wall);
        std::fflush(stdout);
        waiting = false;
        // Points are given in game pixels (x, y); the window shows them at its scale s.
        char command[512];
        std::snprintf(command, sizeof command,
                      "eval $(xdotool search --name '^Kultakuningas$' getwindowgeometry --shell); "
                      "s=$((WIDTH / 640)); xdotool windowfocus --sync $WINDOW %s",
                      xdotoolArgs);
        if (std::system(command) != 0) std::fprintf(stderr, "xdotool failed\n");
    });
}

// The first deal of a hand, its cards moved to the discards, then hold selection.
void holdSelection() {
    startGame(0);
    clearHand();
    chargeBet();
    dealCards(1);
    for (int i = 0; i < 5; ++i) discards[i] = hand[i], hand[i] = 0;
    waiting = true;
    chooseHolds();
}

}  // namespace

int main() {
    startGraphics();
    mouseDriverButtons = platform::resetMouse();
    drawTitleScreen();
    keepCardBack();

    std::thread t = measureThen("GAME OVER wait", "key Return");
    credits = winnings = 0;  // a game without money goes straight to GAME OVER
    waiting = true;
    playGame(1);
    t.join();
    while (platform::kbhit()) platform::getch();

    t = measureThen("hold selection, keys", "key --delay 400 1 space");
    holdSelection();
    t.join();

    mouseEnabled = 1;
    t = measureThen("hold selection, mouse",
                    "mousemove --window $WINDOW $((80 * s)) $((415 * s)) click 1 sleep 0.5 "
                    "mousemove --window $WINDOW $((580 * s)) $((458 * s)) click 1");
    holdSelection();
    t.join();
    platform::closegraph();
    return 0;
}
