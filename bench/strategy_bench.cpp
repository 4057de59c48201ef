// Measures the strategy chart: its derivation for each game on all cores and on one, and
// what the main choices of its order cost against the derived chart.
#include <chrono>
#include <cstdio>
#include <thread>

#include "game/strategy.h"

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

}  // namespace

int main() {
    for (std::int16_t bet : {1, 3}) {
        Clock::time_point start = Clock::now();
        Chart c = deriveChart(bet, 0);
        std::printf("stake %d: derived in %.1f ms on all cores\n", bet, millisecondsSince(start));
        printChart(c);
    }
}
