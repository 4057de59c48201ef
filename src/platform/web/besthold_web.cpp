// The best hold in the page, which has one thread: the tables that the window builds on all
// cores would take the page about a second, a pause in the player's wait. So the holds of each
// deal are counted on their own, as --advise counts them (milliseconds), when hold selection
// begins, and kept for F1 and the hand's history line. The page links this file in place of
// src/odds/besthold.cpp.
#include <algorithm>

#include "game/state.h"
#include "odds/besthold.h"
#include "odds/strategy.h"

namespace {

// The deal counted last.
struct CountedDeal {
    bool counted = false;
    std::int16_t codes[5] = {};
    std::int16_t bet = 0;
    DealOdds odds{};
};
CountedDeal last;

const DealOdds& oddsOf(const std::int16_t codes[5], std::int16_t bet) {
    if (!last.counted || last.bet != bet || !std::equal(codes, codes + 5, last.codes)) {
        last.odds = countDealDraws(codes, bet);
        std::copy(codes, codes + 5, last.codes);
        last.bet = bet;
        last.counted = true;
    }
    return last.odds;
}

}  // namespace

std::uint8_t bestHold(const std::int16_t codes[5], std::int16_t bet) { return oddsOf(codes, bet).best; }

// Hold selection begins with the deal in the hand table, held cards in hand and the others in
// discards: its holds are counted now, while the player looks at the cards.
void prepareBestHold(std::int16_t bet) {
    std::int16_t dealt[5];
    for (int i = 0; i < 5; ++i) dealt[i] = hand[i] != 0 ? hand[i] : discards[i];
    oddsOf(dealt, bet);
}

DealOdds bestHoldOdds(const std::int16_t codes[5], std::int16_t bet) { return oddsOf(codes, bet); }
