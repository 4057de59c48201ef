// The tables behind the odds: each five-card hand's category as the game's evaluation finds
// it, and for each set of up to four cards the categories of all hands that contain it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "odds/odds.h"

// Cards inside the odds are numbered rank first: 4 * (rank - 1) + suit for the 52, and 52
// for the joker, so that ascending cards have ascending ranks and the joker comes last.
constexpr int jokerCard = 52;
constexpr int maxDeck = 53;
constexpr int handSize = 5;
constexpr int suitCount = 4;

struct BinomialTable {
    std::int64_t v[maxDeck + 1][handSize + 1];
};

// Pascal's triangle up to 53 over 5.
constexpr BinomialTable makeBinomials() {
    BinomialTable t{};
    for (int n = 0; n <= maxDeck; ++n) {
        t.v[n][0] = 1;
        for (int k = 1; k <= handSize; ++k) t.v[n][k] = n == 0 ? 0 : t.v[n - 1][k - 1] + t.v[n - 1][k];
    }
    return t;
}
inline constexpr BinomialTable binomials = makeBinomials();

// n over k for n 0..53 and k 0..5 (the hot loops call it, so it checks nothing).
constexpr std::int64_t choose(int n, int k) { return binomials.v[n][k]; }

// The cards held by each hold mask.
inline constexpr std::uint8_t holdSizes[32] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                                               1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};

// Hands of each category, and in the last lane their multipliers added up.
using CategoryCounts = std::array<std::int32_t, categoryCount + 1>;
constexpr int payLane = categoryCount;

// A class of deals that differ only in the names of their suits.
struct SuitClass {
    std::uint8_t cards[handSize];  // the first deal of the class, ascending odds cards
    std::uint8_t deals;            // the deals in the class: the 24 namings of the suits, less repeats
};

// Every class of deals of this deck: five of the 52, and with 53 cards also the joker with
// four of the 52 (134,459 and 16,432 classes).
std::vector<SuitClass> suitClasses(int deckSize);
// The cards of a class's first deal.
void cardsOfClass(const SuitClass& c, int* cards);

// Everything the holds of a deal are counted from, for one game. Sets of cards are found by
// their colex index, the sum of C(card i, i + 1) over their ascending cards.
struct DrawTables {
    int deckSize;                                         // 52, or 53 with the joker
    std::array<std::int16_t, categoryCount> multipliers;  // as the evaluation pays them
    std::vector<SuitClass> classes;                       // the deals told apart by suit symmetry
    // Each five-card hand's category. The tables are filled by threads as they go, so they
    // are allocated without being cleared first.
    std::unique_ptr<std::uint8_t[]> handCategory;
    // [k]: for each k cards, the five-card hands of the deck that contain them.
    std::array<std::unique_ptr<CategoryCounts[]>, handSize> containing;
};

// The odds card of a game code, or -1 when the deck of this bet has no such card.
int oddsCardOfCode(std::int16_t code, std::int16_t bet);

// The tables of this bet's game on the given threads (0: one per core). The game's own
// evaluation runs on this thread, in the hand table, which it leaves as it was with the bet.
DrawTables buildDrawTables(std::int16_t bet, unsigned threads);
// The tables of this bet's game, built on first use with all cores and kept for the run; any
// thread may ask for either game's, at the same time as another.
const DrawTables& sharedDrawTables(std::int16_t bet);

// For each subset of five ascending cards, by mask over their order, the hands of the deck
// that contain it.
using SubsetRows = std::array<CategoryCounts, 32>;
void loadSubsetRows(const DrawTables& tables, const int* cards, SubsetRows& rows);
// Every hold's draws and pay: the hands that contain the held cards less those that also hold
// a discard (inclusion-exclusion), on the pay lane alone. Leaves the counts to countHold.
void payOfHolds(const DrawTables& tables, const SubsetRows& rows, std::array<HoldOutcome, 32>& holds);
// The final hands of each category of one hold, the same way on every lane.
void countHold(const SubsetRows& rows, unsigned mask, HoldOutcome& hold);
// The first deal of a class with every hold's draws and pay, as payOfHolds leaves them.
struct ClassHolds {
    int cards[handSize];
    SubsetRows rows;
    std::array<HoldOutcome, 32> holds;
};
void holdsOfClass(const DrawTables& tables, const SuitClass& c, ClassHolds& out);
// The best of holds 1..31 by betterHold.
unsigned bestOfHolds(const std::array<HoldOutcome, 32>& holds);

// The number of threads that 0 stands for: one per core.
unsigned threadsOrCores(unsigned threads);
// Runs work(begin, end, worker) over chunks of 0..items on the threads; worker is the
// thread's number 0..threads - 1, for results of its own.
void runInParallel(std::size_t items, unsigned threads,
                   const std::function<void(std::size_t, std::size_t, unsigned)>& work);
