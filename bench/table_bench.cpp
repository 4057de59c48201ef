// Measures what drawing the game table costs on the headless host: drawGameScreen and
// drawPayTable (at every bet, and with the hand labels to redraw after a deal over them).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "game/game.h"
#include "game/state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/paytable.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

// Runs setup then body `runs` times and prints the mean and the extremes of body in µs.
void measure(const char* what, int runs, const std::function<void()>& setup,
             const std::function<void()>& body) {
    double total = 0, most = 0, least = 1e9;
    for (int i = 0; i < runs; ++i) {
        setup();
        auto t0 = Clock::now();
        body();
        double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        total += us;
        most = std::max(most, us);
        least = std::min(least, us);
    }
    std::printf("%-44s mean %8.1f us   min %8.1f   max %8.1f   (%d runs)\n", what, total / runs, least, most,
                runs);
}

// The start of a game that keeps the money: screen, deck, money and pay table.
void gameScreen() { startGame(1); }

}  // namespace

int main() {
    namespace hl = platform::headless;
    hl::start({}, {});
    hl::run([] {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        const int runs = 2000;
        measure(
            "drawGameScreen", runs, [] { cleardevice(); }, drawGameScreen);
        measure(
            "start of a game (screen, deck, money, pay)", runs, [] {}, gameScreen);
        for (int b = 1; b <= 5; ++b) {
            char what[64];
            std::snprintf(what, sizeof what, "drawPayTable, bet %d", b);
            measure(
                what, runs, [b] { bet = static_cast<std::int16_t>(b); }, drawPayTable);
        }
        measure(
            "drawPayTable after the panel was cleared", runs,
            [] {
                bet = 5;
                setfillstyle(SOLID_FILL, 3);
                bar(370, 58, 636, 210);
            },
            drawPayTable);
        measure(
            "drawMoney", runs, [] { credits = 19, winnings = 9999; }, drawMoney);
    });
    return 0;
}
