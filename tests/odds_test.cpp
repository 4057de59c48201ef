// The exact odds against plain counting through the game's own evaluation: every hold of
// named deals by listing every draw, every first deal held whole, the double-up card over the
// whole range of rand, and the whole games' sums.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <numeric>
#include <thread>
#include <vector>

#include "game/evaluate.h"
#include "game/state.h"
#include "odds/besthold.h"
#include "odds/odds.h"
#include "odds/oddstables.h"
#include "odds_brute.h"
#include "report/oddsreport.h"

namespace {

using brute::bruteBest;
using brute::bruteForceHolds;
using brute::BruteHold;
using brute::payOfCodes;

// ---- named deals -----------------------------------------------------------------------

// Card codes: 13 * suit + rank, suits clubs, spades, diamonds, hearts; 53 is the joker.
constexpr std::int16_t clubs = 0, spades = 13, diamonds = 26, hearts = 39, joker = 53;

struct NamedDeal {
    const char* name;
    std::int16_t stake;
    std::int16_t codes[5];
    int expectedHold;                 // -1: only the brute force decides
    std::int64_t valueNum, valueDen;  // the best hold's value; 0 / 0 when not worked out by hand
};

const NamedDeal namedDeals[] = {
    {"DealtRoyal", 1, {hearts + 10, hearts + 11, hearts + 12, hearts + 13, hearts + 1}, 0b11111, 30, 1},
    {"LowPair", 1, {clubs + 3, diamonds + 3, spades + 8, hearts + 11, clubs + 13}, 0b00011, 0, 0},
    // Both pairs draw one card: 4 of 47 fill the house, the rest still pay two pairs.
    {"TwoPairs", 2, {clubs + 8, spades + 8, hearts + 4, diamonds + 4, clubs + 13}, 0b01111, 169, 47},
    // Four and a kicker pay the same as the four drawing one card: the tie keeps all five.
    {"FourOfAKindPlain", 1, {clubs + 8, spades + 8, diamonds + 8, hearts + 8, clubs + 2}, 0b11111, 15, 1},
    // With the joker in the deck the kicker goes: 1 in 48 makes five of a kind.
    {"FourOfAKindJoker",
     3,
     {clubs + 8, spades + 8, diamonds + 8, hearts + 8, clubs + 2},
     0b01111,
     47 * 15 + 40,
     48},
    // Ten hearts make a flush, nine cards pair up with the joker into three of a kind.
    {"FourToAFlushWithJoker",
     4,
     {hearts + 2, hearts + 7, hearts + 11, joker, clubs + 9},
     0b01111,
     10 * 5 + 9 * 2,
     48},
    {"JokerAndGarbage", 5, {clubs + 2, joker, diamonds + 7, spades + 9, hearts + 13}, -1, 0, 0},
    {"Garbage", 1, {clubs + 2, diamonds + 5, spades + 9, hearts + 11, clubs + 13}, -1, 0, 0},
    {"OpenStraightDraw", 2, {clubs + 5, diamonds + 6, spades + 7, hearts + 8, clubs + 13}, -1, 0, 0},
};

// Names the deal in test output rather than dumping its bytes.
void PrintTo(const NamedDeal& deal, std::ostream* os) { *os << deal.name; }

class BestHoldOfNamedDeal : public ::testing::TestWithParam<NamedDeal> {};

TEST_P(BestHoldOfNamedDeal, AgreesWithListingEveryDrawOfEveryHold) {
    const NamedDeal& deal = GetParam();
    std::array<BruteHold, 32> brute = bruteForceHolds(deal.codes, deal.stake);
    DealOdds odds = analyseDeal(deal.codes, deal.stake);
    ASSERT_TRUE(odds.valid);
    for (unsigned mask = 1; mask < 32; ++mask) {
        SCOPED_TRACE(testing::Message() << "hold mask " << mask);
        EXPECT_EQ(odds.holds[mask].draws, brute[mask].draws);
        EXPECT_EQ(odds.holds[mask].paySum, brute[mask].paySum);
        EXPECT_EQ(std::accumulate(odds.holds[mask].counts.begin(), odds.holds[mask].counts.end(),
                                  std::int64_t{0}),
                  brute[mask].draws);
    }
    unsigned best = bruteBest(brute);
    EXPECT_EQ(odds.best, best);
    EXPECT_EQ(bestHold(deal.codes, deal.stake), best);
    if (deal.expectedHold >= 0) {
        EXPECT_EQ(best, static_cast<unsigned>(deal.expectedHold));
    }
    if (deal.valueDen != 0) {
        EXPECT_EQ(brute[best].paySum * deal.valueDen, deal.valueNum * brute[best].draws);
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, BestHoldOfNamedDeal, ::testing::ValuesIn(namedDeals),
                         [](const testing::TestParamInfo<NamedDeal>& info) {
                             return std::string(info.param.name);
                         });

TEST(BestHold, NoAdviceForWhatIsNotADealOfTheStake) {
    struct Case {
        const char* what;
        std::int16_t stake;
        std::int16_t codes[5];
    };
    const Case cases[] = {
        {"a code twice", 1, {1, 2, 3, 4, 1}},
        {"no card", 1, {0, 2, 3, 4, 5}},
        {"past the joker", 3, {54, 2, 3, 4, 5}},
        {"negative", 3, {-1, 2, 3, 4, 5}},
        {"the joker below stake 3", 2, {53, 2, 3, 4, 5}},
        {"stake 0", 0, {1, 2, 3, 4, 5}},
        {"stake 6", 6, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bestHold(c.codes, c.stake), 0);
        EXPECT_FALSE(analyseDeal(c.codes, c.stake).valid);
    }
}

TEST(BestHold, BuildingTheTablesLeavesTheHandAndTheStakeAsTheyWere) {
    for (int i = 0; i < 20; ++i) HandTable[i] = static_cast<std::int16_t>(i + 7);
    bet = 4;
    buildDrawTables(3, 2);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(HandTable[i], i + 7) << "slot " << i;
    EXPECT_EQ(bet, 4);
}

// Both games' first uses at once on two threads give the tables one build at a time gives.
TEST(BestHold, BothGamesTablesBuiltAtOnceAreTheTablesBuiltAlone) {
    std::thread other([] { sharedDrawTables(3); });
    const DrawTables& plain = sharedDrawTables(1);
    other.join();
    for (std::int16_t stake : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "stake " << stake);
        const DrawTables& shared = sharedDrawTables(stake);
        const DrawTables alone = buildDrawTables(stake, 2);
        const auto hands = static_cast<std::size_t>(choose(alone.deckSize, handSize));
        EXPECT_TRUE(std::equal(alone.handCategory.get(), alone.handCategory.get() + hands,
                               shared.handCategory.get()));
        const auto fours = static_cast<std::size_t>(choose(alone.deckSize, 4));
        EXPECT_TRUE(std::equal(alone.containing[4].get(), alone.containing[4].get() + fours,
                               shared.containing[4].get()));
    }
    EXPECT_EQ(&plain, &sharedDrawTables(2));
}

// ---- whole games -----------------------------------------------------------------------

struct GameCase {
    std::int16_t stake;
    int deckSize;
    std::int64_t classes;
};
const GameCase gameCases[] = {{1, 52, 134459}, {3, 53, 150891}};

const GameOdds& gameOf(std::int16_t stake) {
    static const GameOdds plain = analyseGame(1, 0), withJoker = analyseGame(3, 0);
    return stake > 2 ? withJoker : plain;
}

TEST(GameOdds, ChancesOfAllOutcomesAddUpToExactlyOne) {
    for (const GameCase& c : gameCases) {
        SCOPED_TRACE(testing::Message() << "stake " << c.stake);
        const GameOdds& g = gameOf(c.stake);
        EXPECT_EQ(g.deckSize, c.deckSize);
        EXPECT_EQ(g.classes, c.classes);
        std::int64_t best = 0, dealt = 0, pay = 0;
        for (int k = 0; k < categoryCount; ++k) {
            best += g.bestOutcomes[k];
            dealt += g.dealtOutcomes[k];
            pay += g.bestOutcomes[k] * g.multipliers[k];
        }
        EXPECT_EQ(best, g.hands * g.drawScale);
        EXPECT_EQ(dealt, g.hands);
        EXPECT_EQ(pay, g.bestPay);
    }
}

using HandsByMultiplier = std::array<std::int64_t, 41>;

// Every first deal of the stake's deck through evaluateHand: hands by multiplier.
HandsByMultiplier countEveryDeal(std::int16_t stake) {
    HandsByMultiplier hands{};
    std::int16_t last = stake > 2 ? 53 : 52;
    std::int16_t c[5];
    for (c[4] = 5; c[4] <= last; ++c[4])
        for (c[3] = 4; c[3] < c[4]; ++c[3])
            for (c[2] = 3; c[2] < c[3]; ++c[2])
                for (c[1] = 2; c[1] < c[2]; ++c[1])
                    for (c[0] = 1; c[0] < c[1]; ++c[0]) ++hands.at(payOfCodes(c, stake));
    return hands;
}

TEST(GameOdds, HoldingAllFiveAgreesWithCountingEveryDeal) {
    for (const GameCase& c : gameCases) {
        SCOPED_TRACE(testing::Message() << "stake " << c.stake);
        const GameOdds& g = gameOf(c.stake);
        HandsByMultiplier byMultiplier{};
        std::int64_t pay = 0;
        for (int k = 0; k < categoryCount; ++k) {
            byMultiplier.at(g.multipliers[k]) += g.dealtOutcomes[k];
            pay += g.dealtOutcomes[k] * g.multipliers[k];
        }
        EXPECT_EQ(byMultiplier, countEveryDeal(c.stake));
        EXPECT_EQ(pay, g.dealtPay);
    }
}

TEST(GameOdds, DealsOfThe52CardsFallIntoThePokerHands) {
    const GameOdds& g = gameOf(1);
    // clang-format off
    const std::pair<HandCategory, std::int64_t> known[] = {
        {twoPairs, 123552}, {threeOfAKind, 54912}, {straight, 10200}, {flush, 5108},
        {fullHouse, 3744},  {fourOfAKind, 624},    {straightFlush, 40}, {fiveOfAKind, 0},
    };
    // clang-format on
    for (auto [category, deals] : known)
        EXPECT_EQ(g.dealtOutcomes[category], deals) << "category " << category;
}

// ---- the double-up card ----------------------------------------------------------------

TEST(DoubleUpOdds, AgreeWithCountingEveryValueOfRand) {
    for (std::int16_t stake = 1; stake <= 5; ++stake) {
        SCOPED_TRACE(testing::Message() << "stake " << stake);
        std::array<std::int32_t, 54> codes{};
        std::int32_t small = 0, big = 0;
        for (std::int32_t r = 0; r < 32768; ++r) {
            int code = r * 52 / 32768 + 1 + (stake > 2 ? 1 : 0);
            ++codes[code];
            int rank = code == 53 ? 15 : (code % 13 == 0 ? 13 : code % 13);
            small += rank < 7 || rank == 15;
            big += rank > 7;
        }
        DoubleUpOdds d = doubleUpOdds(stake);
        EXPECT_EQ(d.codeChances, codes);
        EXPECT_EQ(d.smallWins, small);
        EXPECT_EQ(d.bigWins, big);
        EXPECT_EQ(d.firstCode, stake > 2 ? 2 : 1);
        EXPECT_EQ(d.lastCode, stake > 2 ? 53 : 52);
    }
}

// ---- the printout's numbers ------------------------------------------------------------

TEST(OddsReport, DecimalsRoundHalfUpAndCarry) {
    struct Case {
        std::int64_t num, den;
        int scale, decimals;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {1, 3, 100, 4, "33,3333"},       {2, 3, 100, 4, "66,6667"},  {0, 7, 100, 4, "0,0000"},
        {199999, 200000, 1, 4, "1,0000"}, {99999, 100000, 100, 2, "100,00"}, {1, 8, 1, 2, "0,13"},
        {std::int64_t{15754} * 2, 32768, 1, 4, "0,9615"}, {5, 2, 1, 0, "3"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(decimalText(c.num, c.den, c.scale, c.decimals), c.text);
}

}  // namespace
