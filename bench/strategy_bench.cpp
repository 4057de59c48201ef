// Measures the strategy chart: its derivation for each game on all cores and on one, the
// advice's count of one deal, and what the choices of the chart's order cost: the return
// lost when two neighbouring lines change places or one line is left out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "odds/oddstables.h"
#include "odds/strategy.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Percentage points of a pay over the chart's denominator.
double points(const Chart& c, std::int64_t pay) {
    return 100.0 * static_cast<double>(pay) / static_cast<double>(c.hands * c.drawScale);
}

void printChart(const Chart& c) {
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        std::printf("  %2zu. %s\n", i + 1, handKind(c.lines[i]).name);
    std::printf("  chart %.4f %%, best %.4f %%, below by %.4f points\n", points(c, c.pay),
                points(c, c.bestPay), points(c, c.bestPay - c.pay));
}

void timeDerivation(std::int16_t bet, unsigned threads) {
    Clock::time_point start = Clock::now();
    Chart c = deriveChart(bet, threads);
    std::printf("  derivation on %2u thread(s): %.1f ms (%zu lines)\n", threads, millisecondsSince(start),
                c.lines.size());
}

struct Choice {
    double cost;  // percentage points below the derived chart
    std::string what;
};

// The cost of each swap of neighbouring lines and of leaving each line out, dearest first.
void printChoices(std::int16_t bet, const Chart& derived) {
    std::vector<Choice> choices;
    const std::vector<std::uint8_t>& lines = derived.lines;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::vector<std::uint8_t> swapped = lines;
        std::swap(swapped[i], swapped[i + 1]);
        if (i + 2 < lines.size()) {
            Chart c = chartOfLines(bet, swapped, 0);
            choices.push_back({points(c, derived.pay - c.pay), std::string(handKind(lines[i + 1]).name) +
                                                                   " before " + handKind(lines[i]).name});
        }
        std::vector<std::uint8_t> without = lines;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        Chart c = chartOfLines(bet, without, 0);
        choices.push_back(
            {points(c, derived.pay - c.pay), std::string("without ") + handKind(lines[i]).name});
    }
    std::sort(choices.begin(), choices.end(),
              [](const Choice& a, const Choice& b) { return a.cost > b.cost; });
    std::printf("  what other choices cost, in percentage points of return:\n");
    for (const Choice& c : choices) std::printf("    %8.4f  %s\n", c.cost, c.what.c_str());
}

// The advice's count of one deal from a cold start of its memo, over a few deals.
void timeDealCount(std::int16_t bet) {
    const std::int16_t deals[][5] = {{1, 2, 3, 4, 5}, {14, 28, 3, 44, 52}, {10, 11, 12, 13, 27}};
    for (const auto& codes : deals) {
        Clock::time_point start = Clock::now();
        DealOdds d = countDealDraws(codes, bet);
        std::printf("  one deal counted without tables: %.1f ms (best hold %u)\n", millisecondsSince(start),
                    d.best);
    }
}

}  // namespace

int main() {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (std::int16_t bet : {1, 3}) {
        std::printf("stakes %s:\n", bet == 1 ? "1-2" : "3-5");
        timeDealCount(bet);
        Clock::time_point start = Clock::now();
        sharedDrawTables(bet);
        std::printf("  odds tables: %.1f ms\n", millisecondsSince(start));
        timeDerivation(bet, cores);
        timeDerivation(bet, 1);
        Chart c = deriveChart(bet, 0);
        printChart(c);
        printChoices(bet, c);
    }
}
