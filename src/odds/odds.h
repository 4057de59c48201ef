// Exact odds of the two games the stakes make: every hold of a deal, the return at best play,
// and the double-up card. Integer counts throughout; only the printout divides.
#pragma once

#include <array>
#include <cstdint>

// What a final hand is, as the pay table names its rows; the two sets rows share a multiplier.
enum HandCategory : std::uint8_t {
    noWin,
    twoPairs,
    threeOfAKind,
    straight,
    flush,
    fullHouse,
    fourOfAKind,
    straightFlush,
    fiveOfAKind,
    categoryCount
};

// One hold of a deal: the final hands of each category over every draw of the discards.
struct HoldOutcome {
    std::array<std::int64_t, categoryCount> counts;
    std::int64_t draws;   // the number of draws: C(47 or 48, cards discarded)
    std::int64_t paySum;  // the multipliers of all draws added up; / draws is the hold's value
};

// Every hold of one deal by position mask (bit i is position i + 1); mask 0, discarding all
// five, is no choice and is left empty.
struct DealOdds {
    bool valid;  // false for codes the deck cannot deal at this bet
    std::array<HoldOutcome, 32> holds;
    std::uint8_t best;  // the best hold; 0 when not valid
};

// The holds of five dealt card codes at a bet (1..5): codes 1..52, or 1..53 from bet 3,
// all different; anything else gives valid = false.
DealOdds analyseDeal(const std::int16_t codes[5], std::int16_t bet);
// The same, but the final hands counted for the best hold alone (the others have their
// draws and pay only): for summing up many deals.
DealOdds analyseBestHold(const std::int16_t codes[5], std::int16_t bet);

// True when hold a (mask 1..31) is a better choice than hold b: a higher value; at the same
// value more cards held; then the lower mask, so that equal holds always give the same answer.
bool betterHold(const HoldOutcome& a, unsigned maskA, const HoldOutcome& b, unsigned maskB);

// A whole game at best play, over every first deal. Probabilities are numerators over
// the denominators named with them.
struct GameOdds {
    int deckSize;                                           // 52, or 53 with the joker
    std::int64_t hands;                                     // first deals: C(deckSize, 5)
    std::int64_t classes;                                   // deals told apart by suit symmetry
    std::int64_t drawScale;                                 // every hold's draws divide this
    std::array<std::int16_t, categoryCount> multipliers;    // as the evaluation pays them
    std::int64_t bestPay;                                   // / (hands * drawScale)
    std::array<std::int64_t, categoryCount> bestOutcomes;   // / (hands * drawScale)
    std::int64_t dealtPay;                                  // holding all five: / hands
    std::array<std::int64_t, categoryCount> dealtOutcomes;  // holding all five: / hands
};

// The game of this bet's deck and pay table (bets 1 and 2 give the same game, 3 to 5 the
// other), computed on the given number of threads (0 means one per core).
GameOdds analyseGame(std::int16_t bet, unsigned threads);

// The double-up card of one guess: code = rand() * 52 / 32768 + 1, plus 1 from bet 3,
// with rand taking each of 0..32767 once.
struct DoubleUpOdds {
    std::int16_t firstCode, lastCode;          // 1..52, or 2..53 from bet 3
    std::array<std::int32_t, 54> codeChances;  // by code: values of rand giving it, of 32768
    std::int32_t smallWins, bigWins;           // values of rand on which the guess wins
};

// The double-up card at this bet.
DoubleUpOdds doubleUpOdds(std::int16_t bet);

constexpr std::int32_t randValues = 32768;  // rand gives 0..32767
