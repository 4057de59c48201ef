// Plain counting through the game's own evaluation: every draw of every hold of a deal,
// listed and evaluated one by one, for the tests to hold the exact odds against.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "game/evaluate.h"
#include "game/state.h"

namespace brute {

// The multiplier of five card codes, decoded as the game turns a card face up.
inline int payOfCodes(const std::int16_t* codes, std::int16_t stake) {
    for (int i = 0; i < 5; ++i) {
        std::int16_t rank = codes[i] % 13 == 0 ? 13 : codes[i] % 13;
        std::int16_t suit = (codes[i] - rank) / 13;
        ranks[i] = suit == 4 ? 15 : rank;
        suits[i] = suit;
    }
    bet = stake;
    return evaluateHand();
}

struct BruteHold {
    std::int64_t paySum = 0, draws = 0;
};

// Fills hand[filled..4] with every choice of the remaining cards in turn, calling visit with
// each full hand.
template <class Visit>
void forEachDraw(const std::vector<std::int16_t>& cards, std::size_t from, std::int16_t* hand, int filled,
                 Visit& visit) {
    if (filled == 5) return visit(hand);
    for (std::size_t i = from; i + (5 - filled) <= cards.size(); ++i) {
        hand[filled] = cards[i];
        forEachDraw(cards, i + 1, hand, filled + 1, visit);
    }
}

// Every draw of every hold of a deal, listed and evaluated one by one.
inline std::array<BruteHold, 32> bruteForceHolds(const std::int16_t* dealt, std::int16_t stake) {
    std::vector<std::int16_t> rest;
    for (int code = 1; code <= (stake > 2 ? 53 : 52); ++code)
        if (std::find(dealt, dealt + 5, code) == dealt + 5) rest.push_back(static_cast<std::int16_t>(code));
    std::array<BruteHold, 32> holds{};
    for (unsigned mask = 1; mask < 32; ++mask) {
        std::int16_t hand[5];
        int held = 0;
        for (int i = 0; i < 5; ++i)
            if (mask & (1u << i)) hand[held++] = dealt[i];
        auto visit = [&](const std::int16_t* full) {
            holds[mask].paySum += payOfCodes(full, stake);
            ++holds[mask].draws;
        };
        forEachDraw(rest, 0, hand, held, visit);
    }
    return holds;
}

// The best of the listed holds: the highest value, then the most cards, then the lowest mask.
inline unsigned bruteBest(const std::array<BruteHold, 32>& holds) {
    unsigned best = 1;
    for (unsigned mask = 2; mask < 32; ++mask) {
        std::int64_t a = holds[mask].paySum * holds[best].draws, b = holds[best].paySum * holds[mask].draws;
        int held = std::popcount(mask), bestHeld = std::popcount(best);
        if (a > b || (a == b && held > bestHeld)) best = mask;
    }
    return best;
}

}  // namespace brute
