// The holds of one deal, the whole game over the deals told apart by suit symmetry, and the
// chances of the double-up card.
#include "odds/odds.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "game/random.h"
#include "odds/oddstables.h"

namespace {

// ---- one deal --------------------------------------------------------------------------

// The odds cards of five codes, ascending, each with the position it was dealt to; false
// when a code is not in the deck of this bet or comes twice.
bool sortDealtCards(const std::int16_t* codes, std::int16_t gameBet, int* cards, int* positions) {
    std::array<std::pair<int, int>, handSize> dealt;
    for (int i = 0; i < handSize; ++i) {
        dealt[i] = {oddsCardOfCode(codes[i], gameBet), i};
        if (dealt[i].first < 0) return false;
    }
    std::sort(dealt.begin(), dealt.end());
    for (int i = 0; i < handSize; ++i) {
        if (i > 0 && dealt[i].first == dealt[i - 1].first) return false;
        cards[i] = dealt[i].first;
        positions[i] = dealt[i].second;
    }
    return true;
}

// The position mask of a mask over the sorted cards.
unsigned positionMask(unsigned sortedMask, const int* positions) {
    unsigned mask = 0;
    for (int i = 0; i < handSize; ++i)
        if (sortedMask & (1u << i)) mask |= 1u << positions[i];
    return mask;
}

// The holds of a deal by position mask: every hold's draws and pay, and the final hands of
// every hold (everyCount) or of the best one alone, which is most of the cost saved.
DealOdds analyseHolds(const std::int16_t* codes, std::int16_t gameBet, bool everyCount) {
    DealOdds deal{};
    int cards[handSize], positions[handSize];
    if (gameBet < 1 || gameBet > 5 || !sortDealtCards(codes, gameBet, cards, positions)) return deal;
    const DrawTables& t = sharedDrawTables(gameBet);
    SubsetRows rows;
    loadSubsetRows(t, cards, rows);
    std::array<HoldOutcome, 32> sorted;
    payOfHolds(t, rows, sorted);
    unsigned sortedMask[32] = {};
    for (unsigned mask = 1; mask < 32; ++mask) {
        if (everyCount) countHold(rows, mask, sorted[mask]);
        unsigned shown = positionMask(mask, positions);
        sortedMask[shown] = mask;
        deal.holds[shown] = sorted[mask];
    }
    deal.valid = true;
    deal.best = static_cast<std::uint8_t>(bestOfHolds(deal.holds));
    if (!everyCount) countHold(rows, sortedMask[deal.best], deal.holds[deal.best]);
    return deal;
}

// ---- the deals told apart by suit symmetry ---------------------------------------------

// The smallest number that the draws of every hold divide: the draws of 1 to 4 discards.
std::int64_t drawScaleOf(int deckSize) {
    std::int64_t scale = 1;
    for (int k = 1; k < handSize; ++k) scale = std::lcm(scale, choose(deckSize - handSize, k));
    return scale;
}

// What one thread adds up.
struct GameSums {
    std::int64_t bestPay = 0, dealtPay = 0;
    std::array<std::int64_t, categoryCount> bestOutcomes{}, dealtOutcomes{};
};

// One class at best play, weighted by its deals, into the sums.
void addClass(const DrawTables& t, const SuitClass& c, std::int64_t drawScale, GameSums& sums) {
    ClassHolds h;
    holdsOfClass(t, c, h);
    const SubsetRows& rows = h.rows;
    std::array<HoldOutcome, 32>& holds = h.holds;
    unsigned bestMask = bestOfHolds(holds);
    HoldOutcome& best = holds[bestMask];
    countHold(rows, bestMask, best);
    HoldOutcome& dealt = holds[31];
    countHold(rows, 31, dealt);
    std::int64_t weight = c.deals * (drawScale / best.draws);
    sums.bestPay += weight * best.paySum;
    sums.dealtPay += c.deals * dealt.paySum;
    for (int k = 0; k < categoryCount; ++k) {
        sums.bestOutcomes[k] += weight * best.counts[k];
        sums.dealtOutcomes[k] += c.deals * dealt.counts[k];
    }
}

void addSums(GameOdds& g, const GameSums& s) {
    g.bestPay += s.bestPay;
    g.dealtPay += s.dealtPay;
    for (int k = 0; k < categoryCount; ++k) {
        g.bestOutcomes[k] += s.bestOutcomes[k];
        g.dealtOutcomes[k] += s.dealtOutcomes[k];
    }
}

// The double-up card's rank of a code: the joker is 15.
int rankOfCode(int code) { return code == 53 ? 15 : (code % 13 == 0 ? 13 : code % 13); }

}  // namespace

DealOdds analyseDeal(const std::int16_t codes[5], std::int16_t gameBet) {
    return analyseHolds(codes, gameBet, true);
}

DealOdds analyseBestHold(const std::int16_t codes[5], std::int16_t gameBet) {
    return analyseHolds(codes, gameBet, false);
}

GameOdds analyseGame(std::int16_t gameBet, unsigned threads) {
    threads = threadsOrCores(threads);
    DrawTables t = buildDrawTables(gameBet, threads);
    const std::vector<SuitClass>& classes = t.classes;
    GameOdds g{};
    g.deckSize = t.deckSize;
    g.hands = choose(t.deckSize, handSize);
    g.classes = static_cast<std::int64_t>(classes.size());
    g.drawScale = drawScaleOf(t.deckSize);
    g.multipliers = t.multipliers;
    std::vector<GameSums> sums(threads);
    runInParallel(classes.size(), threads, [&](std::size_t begin, std::size_t end, unsigned w) {
        for (std::size_t i = begin; i < end; ++i) addClass(t, classes[i], g.drawScale, sums[w]);
    });
    for (const GameSums& s : sums) addSums(g, s);
    return g;
}

DoubleUpOdds doubleUpOdds(std::int16_t gameBet) {
    DoubleUpOdds d{};
    int shift = gameBet > 2 ? 1 : 0;  // from bet 3 every code moves up by one
    d.firstCode = static_cast<std::int16_t>(1 + shift);
    d.lastCode = static_cast<std::int16_t>(52 + shift);
    for (std::int32_t r = 0; r < randValues; ++r) ++d.codeChances[scaleRandom(r, 52) + shift];
    for (int code = d.firstCode; code <= d.lastCode; ++code) {
        int rank = rankOfCode(code);
        if (rank < 7 || rank == 15) d.smallWins += d.codeChances[code];
        if (rank > 7) d.bigWins += d.codeChances[code];
    }
    return d;
}
