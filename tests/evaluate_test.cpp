// The hand evaluation against an independent reading of the pay table, over every hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/evaluate.h"
#include "game/state.h"
#include "poker_rules.h"

namespace {

using rules::joker;
using rules::rankOf;
using rules::suitOf;

// Puts the cards into the hand table as a deal turns them over, and evaluates them.
int evaluate(const std::array<int, 5>& codes, int stake) {
    // evaluateHand takes no arguments. It reads the stake and the three tables filled here, and
    // the stake matters because two pairs pay 3 at stake 1 and 2 at stake 3.
    bet = static_cast<std::int16_t>(stake);
    for (int i = 0; i < 5; ++i) {
        hand[i] = static_cast<std::int16_t>(codes[i]);
        ranks[i] = static_cast<std::int16_t>(rankOf(codes[i]));
        suits[i] = static_cast<std::int16_t>(suitOf(codes[i]));
    }
    // The evaluation leaves ranks and suits sorted, so they no longer match the cards by position
    // and must be filled again before the next call.
    return evaluateHand();
}

// Four comparisons for five values; equal neighbours count as ordered.
bool ascending(const std::int16_t* v) {
    for (int k = 0; k < 4; ++k)
        if (v[k] > v[k + 1]) return false;
    return true;
}

// Runs through all 2,869,685 choices of five out of 53 codes, at one stake on either side of the
// change in the pay table.
TEST(Evaluate, EveryHandPaysWhatThePayTableSays) {
    for (int stake : {1, 3}) {
        std::map<int, long> plainTally;  // hands without the joker, by multiplier
        // Counts wrong multipliers and unsorted tables together and prints the first five for a
        // stake; the total is checked at the end.
        long mismatches = 0;
        std::array<int, 5> c{};
        // The codes rise from c[0] to c[4], so each set of cards comes up once. The upper ends of
        // the loops leave room for the higher cards: 49, 50, 51, 52 and the joker.
        for (c[0] = 1; c[0] <= 49; ++c[0])
            for (c[1] = c[0] + 1; c[1] <= 50; ++c[1])
                for (c[2] = c[1] + 1; c[2] <= 51; ++c[2])
                    for (c[3] = c[2] + 1; c[3] <= 52; ++c[3])
                        for (c[4] = c[3] + 1; c[4] <= joker; ++c[4]) {
                            // Rotated so that the joker and the high cards stand anywhere.
                            std::array<int, 5> dealt{c[(c[4] + 0) % 5], c[(c[4] + 1) % 5], c[(c[4] + 2) % 5],
                                                     c[(c[4] + 3) % 5], c[(c[4] + 4) % 5]};
                            int got = evaluate(dealt, stake);
                            int want = rules::multiplier(dealt, stake);
                            if (got != want && ++mismatches <= 5)
                                ADD_FAILURE() << "stake " << stake << ": " << dealt[0] << " " << dealt[1]
                                              << " " << dealt[2] << " " << dealt[3] << " " << dealt[4]
                                              << " gave " << got << ", expected " << want;
                            if ((!ascending(ranks) || !ascending(suits)) && ++mismatches <= 5)
                                ADD_FAILURE() << "ranks or suits left unsorted";
                            // The joker has the highest code, so in a rising hand it can only be
                            // the last card.
                            if (c[4] != joker) ++plainTally[got];
                        }
        EXPECT_EQ(mismatches, 0) << "stake " << stake;
        // The well-known counts of the 52-card deck keep the reading above honest.
        int sets = stake < 3 ? 3 : 2;
        // Two pairs and three of a kind pay the same multiplier and so share one entry. The others
        // are straights, flushes, full houses, fours of a kind and straight flushes.
        std::map<int, long> known =
            {{sets, 123'552 + 54'912}, {4, 10'200}, {5, 5'108}, {10, 3'744}, {15, 624}, {30, 40}};
        // All remaining hands pay 0, which makes 2,400,780 of the 2,598,960.
        known[0] = 2'598'960 - 178'464 - 10'200 - 5'108 - 3'744 - 624 - 40;
        EXPECT_EQ(plainTally, known) << "stake " << stake;
    }
}

struct NamedHand {
    const char* name;
    // In the order dealt, not sorted. In {53, 2, 16, 30, 6} the ranks are 2, 3, 4 and 6, and the
    // joker stands in for the five.
    std::array<int, 5> codes;
    int stake, multiplier;
};

// Codes: 1..13 clubs ace..king, 14..26 spades, 27..39 diamonds, 40..52 hearts, 53 the joker.
// clang-format off
constexpr NamedHand namedHands[] = {
    {"ace to five, mixed suits",    { 1, 15, 29, 43,  5}, 1,  4},
    {"ten to ace, mixed suits",     {10, 24, 38, 52,  1}, 1,  4},
    {"queen king ace two three",    {12, 26, 40, 15, 29}, 1,  0},
    {"ten to ace of one suit",      {10, 11, 12, 13,  1}, 1, 30},
    {"pair of aces",                { 1, 14,  5, 20, 35}, 1,  0},
    {"two pairs at stake 1",        { 2, 15,  7, 20, 35}, 1,  3},
    {"two pairs at stake 3",        { 2, 15,  7, 20, 35}, 3,  2},
    {"joker and a pair",            {53,  2, 15,  7, 22}, 3,  2},
    {"joker and two pairs",         {53,  2, 15,  7, 20}, 3, 10},
    {"joker and three of a kind",   {53,  2, 15, 28,  7}, 3, 15},
    {"joker and four of a kind",    {53,  2, 15, 28, 41}, 3, 40},
    {"joker fills 2 3 4 _ 6",       {53,  2, 16, 30,  6}, 3,  4},
    {"joker and ten to king",       {53, 10, 24, 38, 13}, 3,  4},
    {"joker and jack to ace",       {53, 11, 25, 39,  1}, 3,  4},
    {"joker and ace to four",       {53,  1, 15, 29,  4}, 3,  4},
    {"joker and four of one suit",  {53,  2,  5,  9, 13}, 3,  5},
    {"joker and a suited straight", {53,  2,  3,  4,  6}, 3, 30},
    {"joker and four unrelated",    {53,  2, 18, 35, 52}, 3,  0},
};
// clang-format on

TEST(Evaluate, NamedHands) {
    for (const NamedHand& h : namedHands) {
        SCOPED_TRACE(h.name);
        EXPECT_EQ(evaluate(h.codes, h.stake), h.multiplier);
        EXPECT_TRUE(ascending(ranks));
        EXPECT_TRUE(ascending(suits));
    }
}

// The first five values are ranks and the last five suits. No value may cross from one group to
// the other, and after the sort a rank and the suit at the same place need not belong to one card.
TEST(Evaluate, SortingOrdersEachGroupOfFiveOnItsOwn) {
    std::int16_t v[10] = {13, 1, 15, 1, 7, 4, 0, 3, 0, 2};
    sortRanksAndSuits(v);
    EXPECT_EQ(std::vector<std::int16_t>(v, v + 10),
              (std::vector<std::int16_t>{1, 1, 7, 13, 15, 0, 0, 2, 3, 4}));
}

}  // namespace
