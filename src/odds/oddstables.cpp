// The tables of the odds: each hand's category from the game's own evaluation, then for each
// set of fewer cards the hands that contain it, and the holds of a deal counted from them.
#include "odds/oddstables.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "game/evaluate.h"
#include "game/state.h"

namespace {

constexpr int ranksWithJoker = 14;  // ace .. king, then the joker

std::int16_t gameRankOf(int card) { return card == jokerCard ? 15 : card / 4 + 1; }
std::int16_t gameSuitOf(int card) { return card == jokerCard ? 4 : card % 4; }

// The next k cards in colex order after the ascending cards c.
void nextCombination(int* c, int k) {
    int i = 0;
    while (i + 1 < k && c[i] + 1 == c[i + 1]) {
        c[i] = i;
        ++i;
    }
    ++c[i];
}

// The k ascending cards of a colex index.
void unrankCombination(std::int64_t index, int k, int* c) {
    int x = maxDeck;
    for (int i = k - 1; i >= 0; --i) {
        while (choose(x, i + 1) > index) --x;
        c[i] = x;
        index -= choose(x, i + 1);
    }
}

// Calls visit(index) with the colex index of the k ascending cards t plus each card of the
// deck that is not among them.
template <class Visit>
void forEachExtension(const int* t, int k, int deckSize, Visit visit) {
    std::int64_t below = 0, above = 0;  // members under the new card keep their place, the others move up
    for (int i = 0; i < k; ++i) above += choose(t[i], i + 2);
    int p = 0;
    for (int c = 0; c < deckSize; ++c) {
        if (p < k && t[p] == c) {
            below += choose(c, p + 1);
            above -= choose(c, p + 2);
            ++p;
        } else {
            visit(below + choose(c, p + 1) + above);
        }
    }
}

// The row of a single hand of this category.
CategoryCounts oneHand(const DrawTables& t, std::uint8_t category) {
    CategoryCounts row{};
    row[category] = 1;
    row[payLane] = t.multipliers[category];
    return row;
}

// ---- categories of the five-card hands -------------------------------------------------

// The ranks held twice or more, the joker aside.
int pairedRanks(const int* ranksHeld) {
    int n = 0;
    for (int r = 0; r < ranksWithJoker - 1; ++r) n += ranksHeld[r] >= 2;
    return n;
}

// The pay-table row of a multiplier; the two sets rows pay alike and differ in their ranks.
HandCategory categoryOf(std::int16_t multiplier, const int* ranksHeld) {
    switch (multiplier) {
        case 0: return noWin;
        case 4: return straight;
        case 5: return flush;
        case 10: return fullHouse;
        case 15: return fourOfAKind;
        case 30: return straightFlush;
        case 40: return fiveOfAKind;
        default: return pairedRanks(ranksHeld) == 2 ? twoPairs : threeOfAKind;
    }
}

// Five ascending cards through the game's evaluation at this bet; notes what it paid.
std::uint8_t evaluateCards(const int* cards, std::int16_t gameBet, DrawTables& t) {
    int ranksHeld[ranksWithJoker] = {};
    for (int i = 0; i < handSize; ++i) {
        ranks[i] = gameRankOf(cards[i]);
        suits[i] = gameSuitOf(cards[i]);
        ++ranksHeld[cards[i] / 4];
    }
    bet = gameBet;
    std::int16_t m = evaluateHand();
    HandCategory c = categoryOf(m, ranksHeld);
    t.multipliers[c] = m;
    return c;
}

// The evaluation sorts the ranks and the suits each on its own before any test, and one suit
// is like another but for its name, so a hand's category follows from its ranks and from how
// many cards share each suit. Every such shape of hand occurs in the first deal of some suit
// class, so the evaluation runs once per shape there, and the hands then only look it up.
struct EvaluationMemo {
    static constexpr int rankSets = 8568;      // five ranks of 14 with repeats: C(18, 5)
    static constexpr int suitKeys = 1296;      // cards of each suit, in base 6
    std::int64_t rankTerm[handSize][maxDeck];  // card at place i adds C(rank + i, i + 1)
    int suitWeight[maxDeck];                   // 6 to the suit; the joker is in no suit
    std::int8_t shapeOfSuitKey[suitKeys];
    int shapes = 0;
    std::vector<std::int8_t> category;  // -1 while unknown
};

// Numbers every count of cards per suit by its counts in descending order.
void numberSuitShapes(EvaluationMemo& memo) {
    std::int8_t shapeOfSorted[EvaluationMemo::suitKeys];
    std::fill(std::begin(shapeOfSorted), std::end(shapeOfSorted), -1);
    for (int key = 0; key < EvaluationMemo::suitKeys; ++key) {
        int n[suitCount] = {key % 6, key / 6 % 6, key / 36 % 6, key / 216};
        std::sort(n, n + suitCount, std::greater<>());
        int sorted = ((n[0] * 6 + n[1]) * 6 + n[2]) * 6 + n[3];
        if (shapeOfSorted[sorted] < 0) shapeOfSorted[sorted] = static_cast<std::int8_t>(memo.shapes++);
        memo.shapeOfSuitKey[key] = shapeOfSorted[sorted];
    }
}

// The memo's lookup terms, its shapes, and every entry unknown.
void prepareMemo(EvaluationMemo& memo) {
    constexpr int powersOfSix[5] = {1, 6, 36, 216, 0};
    for (int card = 0; card < maxDeck; ++card) {
        for (int i = 0; i < handSize; ++i) memo.rankTerm[i][card] = choose(card / 4 + i, i + 1);
        memo.suitWeight[card] = powersOfSix[gameSuitOf(card)];
    }
    numberSuitShapes(memo);
    memo.category.assign(static_cast<std::size_t>(EvaluationMemo::rankSets) * memo.shapes, -1);
}

// The place in the memo of five ascending cards, which have ascending ranks.
std::size_t shapeIndex(const int* cards, const EvaluationMemo& memo) {
    std::int64_t rankSet = 0;
    int suitKey = 0;
    for (int i = 0; i < handSize; ++i) {
        rankSet += memo.rankTerm[i][cards[i]];
        suitKey += memo.suitWeight[cards[i]];
    }
    return static_cast<std::size_t>(rankSet * memo.shapes + memo.shapeOfSuitKey[suitKey]);
}

// The memo entry of each class's first deal, found on the threads.
std::vector<std::size_t> shapesOfClasses(const DrawTables& t, const EvaluationMemo& memo, unsigned threads) {
    std::vector<std::size_t> entries(t.classes.size());
    runInParallel(entries.size(), threads, [&](std::size_t begin, std::size_t end, unsigned) {
        for (std::size_t i = begin; i < end; ++i) {
            int cards[handSize];
            cardsOfClass(t.classes[i], cards);
            entries[i] = shapeIndex(cards, memo);
        }
    });
    return entries;
}

// Runs the evaluation on the first deal of each class whose shape is new; leaves the hand
// table's ranks and suits and the bet as they were, since the game may be mid-hand.
void evaluateShapes(DrawTables& t, std::int16_t gameBet, EvaluationMemo& memo, unsigned threads) {
    std::vector<std::size_t> entries = shapesOfClasses(t, memo, threads);
    std::int16_t savedBet = bet;
    // The ranks and suits groups, one after the other.
    std::array<std::int16_t, std::size_t{2} * handSize> saved;
    std::copy(ranks, ranks + saved.size(), saved.begin());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::int8_t& known = memo.category[entries[i]];
        if (known >= 0) continue;
        int cards[handSize];
        cardsOfClass(t.classes[i], cards);
        known = static_cast<std::int8_t>(evaluateCards(cards, gameBet, t));
    }
    std::copy(saved.begin(), saved.end(), ranks);
    bet = savedBet;
}

// Every five-card hand of the deck in colex order, looked up on the threads.
void fillHandCategories(DrawTables& t, std::int16_t gameBet, unsigned threads) {
    auto memo = std::make_unique<EvaluationMemo>();
    prepareMemo(*memo);
    evaluateShapes(t, gameBet, *memo, threads);
    std::size_t hands = choose(t.deckSize, handSize);
    t.handCategory = std::make_unique_for_overwrite<std::uint8_t[]>(hands);
    runInParallel(hands, threads, [&](std::size_t begin, std::size_t end, unsigned) {
        int cards[handSize];
        unrankCombination(static_cast<std::int64_t>(begin), handSize, cards);
        for (std::size_t i = begin; i < end; ++i) {
            t.handCategory[i] = static_cast<std::uint8_t>(memo->category[shapeIndex(cards, *memo)]);
            nextCombination(cards, handSize);
        }
    });
}

// ---- hands containing each smaller set -------------------------------------------------

// The row of k cards: the rows of the k + 1 cards that extend them, each hand then counted
// once for each of its 5 - k cards outside the set.
CategoryCounts rowOfSet(const DrawTables& t, const int* cards, int k) {
    CategoryCounts row{};
    if (k == handSize - 1) {
        forEachExtension(cards, k, t.deckSize, [&](std::int64_t i) {
            ++row[t.handCategory[i]];
            row[payLane] += t.multipliers[t.handCategory[i]];
        });
        return row;
    }
    const CategoryCounts* above = t.containing[k + 1].get();
    forEachExtension(cards, k, t.deckSize, [&](std::int64_t i) {
        for (std::size_t c = 0; c < row.size(); ++c) row[c] += above[i][c];
    });
    for (std::int32_t& n : row) n /= handSize - k;
    return row;
}

// containing[k] for every k cards of the deck, in chunks on the threads.
void fillLevel(DrawTables& t, int k, unsigned threads) {
    std::size_t sets = choose(t.deckSize, k);
    t.containing[k] = std::make_unique_for_overwrite<CategoryCounts[]>(sets);
    CategoryCounts* level = t.containing[k].get();
    runInParallel(sets, threads, [&](std::size_t begin, std::size_t end, unsigned) {
        int cards[handSize] = {};
        unrankCombination(static_cast<std::int64_t>(begin), k, cards);
        for (std::size_t i = begin; i < end; ++i) {
            level[i] = rowOfSet(t, cards, k);
            nextCombination(cards, k);
        }
    });
}

}  // namespace

int oddsCardOfCode(std::int16_t code, std::int16_t gameBet) {
    int deckSize = gameBet > 2 ? 53 : 52;
    if (code < 1 || code > deckSize) return -1;
    if (code == 53) return jokerCard;
    int rank = code % 13 == 0 ? 13 : code % 13;
    return 4 * (rank - 1) + (code - rank) / 13;
}

DrawTables buildDrawTables(std::int16_t gameBet, unsigned threads) {
    DrawTables t{};
    t.deckSize = gameBet > 2 ? 53 : 52;
    t.classes = suitClasses(t.deckSize);
    fillHandCategories(t, gameBet, threads);
    for (int k = handSize - 1; k >= 0; --k) fillLevel(t, k, threads);
    return t;
}

// A build runs the game's evaluation in the one hand table, so the two games' first uses on
// two threads take turns.
DrawTables buildInTurn(std::int16_t gameBet) {
    static std::mutex building;
    std::lock_guard<std::mutex> turn(building);
    return buildDrawTables(gameBet, 0);
}

const DrawTables& sharedDrawTables(std::int16_t gameBet) {
    if (gameBet > 2) {
        static const DrawTables joker = buildInTurn(3);
        return joker;
    }
    static const DrawTables plain = buildInTurn(1);
    return plain;
}

// ---- the holds of one deal -------------------------------------------------------------

void loadSubsetRows(const DrawTables& t, const int* cards, SubsetRows& rows) {
    std::int64_t index[32] = {};
    for (unsigned mask = 0; mask < 32; ++mask) {
        int size = holdSizes[mask];
        if (mask != 0) {
            int top = std::bit_width(mask) - 1;
            index[mask] = index[mask ^ (1u << top)] + choose(cards[top], size);
        }
        rows[mask] =
            size == handSize ? oneHand(t, t.handCategory[index[mask]]) : t.containing[size][index[mask]];
    }
}

void holdsOfClass(const DrawTables& t, const SuitClass& c, ClassHolds& out) {
    cardsOfClass(c, out.cards);
    loadSubsetRows(t, out.cards, out.rows);
    payOfHolds(t, out.rows, out.holds);
}

void payOfHolds(const DrawTables& t, const SubsetRows& rows, std::array<HoldOutcome, 32>& holds) {
    std::int64_t pay[32];
    for (unsigned mask = 0; mask < 32; ++mask) pay[mask] = rows[mask][payLane];
    for (unsigned bit = 1; bit < 32; bit <<= 1)  // keep the hands that hold no discard
        for (unsigned mask = 0; mask < 32; ++mask)
            if (!(mask & bit)) pay[mask] -= pay[mask | bit];
    for (unsigned mask = 0; mask < 32; ++mask) {
        holds[mask].paySum = pay[mask];
        holds[mask].draws = choose(t.deckSize - handSize, handSize - holdSizes[mask]);
    }
}

void countHold(const SubsetRows& rows, unsigned mask, HoldOutcome& hold) {
    hold.counts = {};
    unsigned discards = ~mask & 31u;
    for (unsigned extra = discards;; extra = (extra - 1) & discards) {  // every subset of the discards
        std::int64_t sign = holdSizes[extra] % 2 ? -1 : 1;
        for (int c = 0; c < categoryCount; ++c) hold.counts[c] += sign * rows[mask | extra][c];
        if (extra == 0) break;
    }
}

unsigned bestOfHolds(const std::array<HoldOutcome, 32>& holds) {
    unsigned best = 1;
    for (unsigned mask = 2; mask < 32; ++mask)
        if (betterHold(holds[mask], mask, holds[best], best)) best = mask;
    return best;
}

bool betterHold(const HoldOutcome& a, unsigned maskA, const HoldOutcome& b, unsigned maskB) {
    std::int64_t valueA = a.paySum * b.draws, valueB = b.paySum * a.draws;
    if (valueA != valueB) return valueA > valueB;
    if (holdSizes[maskA] != holdSizes[maskB]) return holdSizes[maskA] > holdSizes[maskB];
    return maskA < maskB;
}

// ---- threads ---------------------------------------------------------------------------

unsigned threadsOrCores(unsigned threads) {
    if (threads != 0) return threads;
    return std::max(1u, std::thread::hardware_concurrency());
}

void runInParallel(std::size_t items, unsigned threads,
                   const std::function<void(std::size_t, std::size_t, unsigned)>& work) {
    constexpr std::size_t itemsWorthAThread = 1024;  // below this a thread starts slower than it helps
    threads = static_cast<unsigned>(
        std::min<std::size_t>(threadsOrCores(threads), std::max<std::size_t>(1, items / itemsWorthAThread)));
    std::size_t chunk = std::max<std::size_t>(1, items / (std::size_t{threads} * 16));
    std::atomic<std::size_t> next{0};
    auto worker = [&](unsigned w) {
        for (std::size_t b; (b = next.fetch_add(chunk)) < items;) work(b, std::min(items, b + chunk), w);
    };
    std::vector<std::thread> pool;
    try {
        for (unsigned w = 1; w < threads; ++w) pool.emplace_back(worker, w);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the ones running share all the chunks.
    }
    worker(0);
    for (std::thread& t : pool) t.join();
}
