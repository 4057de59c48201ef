// The strategy chart: kinds of hand a player knows at a glance, the order of them that loses
// the least against best play, found from the exact value of every hold of every deal.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "odds/odds.h"

// What a kind asks of the cards it holds.
enum KindShape : std::uint8_t {
    madeHand,    // all five, when the dealt hand is already of this category
    oneRank,     // cards of one rank, the joker standing in for one of them
    twoRanks,    // two cards each of two ranks
    inSequence,  // different ranks that fit together in some straights
};

enum JokerRule : std::uint8_t { noJoker, withJoker, eitherWay };

// One kind of hand, a possible chart line; it holds the cards that make it.
struct HandKind {
    const char* name;     // Finnish, as the chart prints it
    std::uint8_t cards;   // cards held, the joker counted
    JokerRule joker;      // whether the joker is among them
    KindShape shape;      // what the held cards are
    std::uint16_t made;   // madeHand: bit c for each category c the five may have
    bool suited;          // inSequence: the cards other than the joker are of one suit
    std::uint8_t fewest;  // inSequence: the straights (five ranks in a row, A-5 to 10-A)
    std::uint8_t most;    // that hold all the cards other than the joker, fewest..most
};

// The bit of a category in HandKind::made.
constexpr std::uint16_t made(HandCategory c) { return static_cast<std::uint16_t>(1u << c); }

// The kinds a chart is made of, in the order of the table.
int kindCount();
const HandKind& handKind(int kind);

constexpr int maxChartLines = 30;

// A chart: the kinds in the order a player tries them; the last one applies to every deal.
struct Chart {
    std::vector<std::uint8_t> lines;  // kind numbers
    std::int64_t pay;                 // following the chart, / (hands * drawScale) as GameOdds
    std::int64_t bestPay;             // best play, over the same denominator
    std::int64_t hands, drawScale;
};

// Each hold's value in one deal, in units of 1 / drawScale of a mark per mark staked, by
// mask over the cards as given.
using HoldValues = std::array<std::int64_t, 32>;

// The hold of one kind in a deal: of the holds that make the kind, the one the chart's rule
// for a line that fits in several ways takes (see matchKinds).
struct KindMatch {
    std::uint8_t kind;
    std::uint8_t mask;  // 0: the deal does not have the kind
    std::int64_t value;
};

constexpr int maxKinds = 96;
using KindMatches = std::array<KindMatch, maxKinds>;

// Every kind that five odds cards (any order; the joker is card 52) have, with its hold and
// that hold's value. dealt is the category of the five; values are by mask over the cards in
// the same order. Of several holds of one kind it takes the cards in the most straights,
// then those that throw away the fewest cards of their suit, then those whose straights hold
// the fewest ranks thrown away, then the higher cards, the ace above the king.
int matchKinds(const int* cards, HandCategory dealt, const HoldValues& values, KindMatches& matches);

// The category of a hand the evaluation paid multiplier m for; the two sets rows pay alike and
// are told apart by the hand's ranks, sorted.
HandCategory categoryOfPay(std::int16_t m, const int* sortedRanks);

// Every hold of five dealt codes at a bet, as analyseDeal gives them, counted by listing the
// draws of each hold: no tables are built, so one deal takes milliseconds from a cold start.
// Leaves the hand table and the bet as they were.
DealOdds countDealDraws(const std::int16_t codes[5], std::int16_t bet);
// The same count a few holds at a time, for a program on one thread that counts between its
// waits for input (the page): each step leaves the hand table and the bet as they were.
class DealCount {
public:
    DealCount();
    ~DealCount();
    DealCount(const DealCount&) = delete;
    DealCount& operator=(const DealCount&) = delete;
    // Begins the count of a deal; false when the codes are no deal of the bet.
    bool start(const std::int16_t codes[5], std::int16_t bet);
    // Counts the next holds, at least one, until about budgetDraws draws are listed; true
    // once every hold is counted (also for a count never started).
    bool step(long long budgetDraws);
    // The holds as countDealDraws gives them; valid once step has returned true.
    const DealOdds& odds() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
// The smallest number that the draws of every hold of this deck divide.
std::int64_t drawScaleOf(int deckSize);

// The chart of this bet's game that loses the least among the orders the search reaches,
// at most maxChartLines long, on the given number of threads (0: one per core).
Chart deriveChart(std::int16_t bet, unsigned threads);
// The exact return of following these lines in this bet's game; the last line must be one
// that every deal has.
Chart chartOfLines(std::int16_t bet, const std::vector<std::uint8_t>& lines, unsigned threads);
// The chart of each game as the build derived it (makestrategy writes it into the program):
// [0] stakes 1 and 2, [1] stakes 3 to 5.
// With the chart's exact returns, so that a screen shows them without deriving them again.
struct BuiltChart {
    std::uint8_t lineCount;
    std::uint8_t lines[maxChartLines];
    std::int64_t pay, bestPay, hands, drawScale;  // as in Chart
};
extern const BuiltChart builtCharts[2];
// The lines of the built chart of this bet's game.
std::vector<std::uint8_t> builtChart(std::int16_t bet);
// The built chart of this bet's game with its returns.
Chart builtGameChart(std::int16_t bet);

// The first line of the chart that the matches have, as an index into lines; -1 when none.
int firstLine(const std::vector<std::uint8_t>& lines, const KindMatches& matches, int count);

// A deal's line of the built chart of its bet: the index into builtChart(bet) (-1 for no valid
// deal) and the hold the line takes.
struct DealChartLine {
    int line;
    std::uint8_t mask;
};
// The line for five dealt codes, from the deal's holds as analyseDeal or countDealDraws give them.
DealChartLine chartLineOfDeal(const std::int16_t codes[5], std::int16_t bet, const DealOdds& deal);
