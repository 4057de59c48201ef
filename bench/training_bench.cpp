// What training mode adds to the draw in the real window: the check of a best hold, against
// training off, and the panel of a costly hold from the draw key to its answer, over many
// deals at stakes 1 to 5.
//   tests/x11/xvfb-run.sh build/bench/training_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "game/cards.h"
#include "game/game.h"
#include "game/state.h"
#include "input/input.h"
#include "odds/besthold.h"
#include "platform/inputqueue.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "training/training.h"
#include "view/deck.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int deals = 60;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A first deal at the stake, moved to the discards as hold selection finds it, its holds
// counted (as they are while the player looks).
void dealFor(int stake, std::int16_t* dealt) {
    bet = static_cast<std::int16_t>(stake);
    clearHand();
    dealCards(1);
    for (int i = 0; i < 5; ++i) dealt[i] = discards[i] = hand[i], hand[i] = 0;
    prepareBestHold(bet);
}

void hold(unsigned mask, const std::int16_t* dealt) {
    for (int i = 0; i < 5; ++i) {
        hand[i] = (mask >> i) & 1 ? dealt[i] : 0;
        discards[i] = (mask >> i) & 1 ? 0 : dealt[i];
    }
}

void report(const char* what, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.3f ms, 95%% %7.3f ms, most %7.3f ms\n", what, ms[ms.size() / 2],
                ms[ms.size() * 95 / 100], ms.back());
}

}  // namespace

int main() {
    startGraphics();
    mouseDriverButtons = platform::resetMouse();
    drawTitleScreen();
    keepCardBack();
    startGame(0);
    std::vector<double> off, on, panel;
    std::int16_t dealt[5];
    for (int n = 0; n < deals; ++n) {
        int stake = 1 + n % 5;
        dealFor(stake, dealt);
        hold(bestHold(dealt, bet), dealt);
        for (bool training : {false, true}) {
            trainingMode = training;
            auto start = Clock::now();
            checkHoldBeforeDraw();
            (training ? on : off).push_back(msSince(start));
        }
        // A costly hold: the last card alone, unless that is the best; Esc waits already, so
        // the time is the panel's drawing, one poll and the table given back.
        unsigned costly = bestHold(dealt, bet) == 16 ? 1 : 16;
        hold(costly, dealt);
        platform::inputqueue::typed({27}, 0);
        auto start = Clock::now();
        if (checkHoldBeforeDraw() == PanelChoice::back) panel.push_back(msSince(start));
        while (platform::kbhit()) platform::getch();
    }
    report("draw check, best hold, training off", off);
    report("draw check, best hold, training on", on);
    report("panel of a costly hold, shown and closed", panel);
    platform::closegraph();
    return 0;
}
