// The strategy chart's line for one deal: the first line of the built chart that the dealt
// cards make, and the hold that line takes.
#include <algorithm>

#include "odds/oddstables.h"
#include "odds/strategy.h"

DealChartLine chartLineOfDeal(const std::int16_t codes[5], std::int16_t bet, const DealOdds& deal) {
    if (!deal.valid) return {-1, 0};
    int cards[5];
    for (int i = 0; i < 5; ++i) cards[i] = oddsCardOfCode(codes[i], bet);
    std::int64_t scale = drawScaleOf(bet > 2 ? maxDeck : maxDeck - 1);
    HoldValues values{};
    for (unsigned mask = 1; mask < 32; ++mask)
        values[mask] = deal.holds[mask].paySum * (scale / deal.holds[mask].draws);
    const auto& dealt = deal.holds[31].counts;
    auto category = static_cast<HandCategory>(std::find(dealt.begin(), dealt.end(), 1) - dealt.begin());
    KindMatches matches;
    int n = matchKinds(cards, category, values, matches);
    std::vector<std::uint8_t> lines = builtChart(bet);
    int line = firstLine(lines, matches, n);
    for (int m = 0; m < n && line >= 0; ++m)
        if (matches[m].kind == lines[line]) return {line, matches[m].mask};
    return {-1, 0};
}
