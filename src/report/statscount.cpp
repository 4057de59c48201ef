// The statistics of historia.csv on one thread. The window counts every deal's best hold from
// the odds tables on all cores; the page has neither the cores nor the second it takes to build
// the tables there, so each deal is counted on its own (countDealDraws, as the page's best hold
// does) in slices between the player's input. The figures of the file's own fields come at once.
#include "report/statscount.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/evaluate.h"
#include "game/state.h"
#include "odds/strategy.h"
#include "report/stats.h"

namespace {

// Draws listed in one step: about 10 ms in the page (see besthold_stepped.cpp).
constexpr long long stepDraws = 100'000;

struct PendingDeal {
    HandRecord hand;
    std::int64_t line;
};

HistoryStats stats;
std::string where;
bool readable = true;
std::vector<PendingDeal> deals;  // the good hands, in the order they are counted
std::size_t counted = 0;         // deals[0 .. counted) are in stats
DealCount count;
bool counting = false;  // count works on deals[counted]

// The category of five codes at a bet from the game's own evaluation, which needs no tables;
// the two sets rows pay alike and are told apart by the ranks, sorted by the evaluation.
HandCategory categoryOf(const std::int16_t* codes, std::int16_t stake, std::int16_t& multiplier) {
    std::int16_t saved[10], savedBet = bet;
    std::copy(ranks, ranks + 10, saved);
    bet = stake;
    for (int i = 0; i < 5; ++i) {
        ranks[i] = static_cast<std::int16_t>(codes[i] == 53 ? 15 : (codes[i] - 1) % 13 + 1);
        suits[i] = static_cast<std::int16_t>(codes[i] == 53 ? 4 : (codes[i] - 1) / 13);
    }
    multiplier = evaluateHand();
    int sorted[5];
    std::copy(ranks, ranks + 5, sorted);
    std::copy(saved, saved + 10, ranks);
    bet = savedBet;
    return categoryOfPay(multiplier, sorted);
}

// A good line's own fields into the stats, its deal to be counted; a line whose multiplier is
// not its final cards' is no hand.
void takeHand(const HandRecord& r, std::int64_t line) {
    std::int16_t multiplier;
    HandCategory final = categoryOf(r.final, r.bet, multiplier);
    if (multiplier != r.multiplier) return;
    noteMoney(r, stats);
    addHandFields(r, final, line, -1, stats);
    deals.push_back({r, line});
}

// The costliest holds' deals to the front, so that their best holds show first.
void costliestFirst() {
    auto costly = [](const PendingDeal& d) {
        return std::any_of(stats.costliest.begin(), stats.costliest.end(),
                           [&](const CostlyHold& c) { return c.line == d.line; });
    };
    std::stable_partition(deals.begin(), deals.end(), costly);
}

// What the counted deal adds, its best hold named if its hold is among the costliest.
void addCounted(const PendingDeal& d, const DealOdds& odds) {
    addDealOdds(d.hand, odds, stats);
    for (CostlyHold& c : stats.costliest)
        if (c.line == d.line) c.best = odds.best;
}

}  // namespace

void startStatsCount() {
    stats = HistoryStats{};
    deals.clear();
    counted = 0;
    counting = false;
    where = currentHistoryPath();
    std::FILE* in = std::fopen(historyFileName, "rb");
    readable = in != nullptr || errno == ENOENT;
    if (in == nullptr) {
        if (readable) where += missingHistoryNote;
        return;
    }
    readHistoryLines(in, stats, takeHand);
    readable = std::ferror(in) == 0;
    std::fclose(in);
    costliestFirst();
}

bool statsCountStep() {
    if (counted == deals.size()) return false;
    const PendingDeal& d = deals[counted];
    if (!counting) counting = count.start(d.hand.dealt, d.hand.bet);
    if (counting && !count.step(stepDraws)) return true;
    if (counting) addCounted(d, count.odds());
    counting = false;
    return ++counted < deals.size();
}

std::int64_t statsPending() { return static_cast<std::int64_t>(deals.size() - counted); }

Report countedStatsReport() {
    if (!readable) return unreadableReport(where);
    return statsReport(stats, where, statsPending());
}
