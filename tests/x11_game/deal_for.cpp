// Test helper: prints the first second from the given one whose seed deals, at stake 1, a
// first hand that pays when all five are held, and then a small double-up card, followed by
// the multiplier and the best-hold hint's mask for that hand. The window tests pin the game's
// clock to it, so their game has a win to double and a guess that wins.
#include <cstdio>
#include <cstdlib>

#include "game/cards.h"
#include "game/evaluate.h"
#include "game/game.h"
#include "game/random.h"
#include "game/state.h"
#include "odds/besthold.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "view/deck.h"

namespace hl = platform::headless;

struct FirstDeal {
    int multiplier;
    unsigned best;  // bit i holds position i + 1; asked only of a deal that pays
};

// The first deal at stake 1 when the clock reads second t.
FirstDeal firstDeal(long t) {
    hl::Config config;
    config.startSeconds = t;
    hl::start(config, {});
    FirstDeal deal{};
    hl::run([&] {
        startGraphics();
        drawTitleScreen();
        keepCardBack();
        startGame(0);
        clearHand();
        dealCards(1);
        deal.multiplier = evaluateHand();
        if (deal.multiplier > 0) deal.best = bestHold(hand, bet);
    });
    return deal;
}

bool smallCard(long t) {
    platform::srand(static_cast<unsigned>(t));
    int rank = (randomUpTo(52) - 1) % 13 + 1;
    return rank < 7;
}

int main(int argc, char** argv) {
    long from = argc > 1 ? std::atol(argv[1]) : 1'800'000'000;
    for (long t = from; t < from + 100'000; ++t) {
        if (!smallCard(t)) continue;
        FirstDeal deal = firstDeal(t);
        if (deal.multiplier > 0) {
            std::printf("%ld %d %u\n", t, deal.multiplier, deal.best);
            return 0;
        }
    }
    return 1;
}
