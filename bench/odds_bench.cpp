// Measures the exact odds: each game's full analysis with all cores and with one, the first
// best-hold hint of each game (which builds its tables), and the hint over 1,000 random deals.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "odds/besthold.h"
#include "odds/odds.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times the odds code for one stake from each of the two deck sizes. For each, the whole analysis
// is repeated with many threads and then with one, after which single hints are timed on shuffled
// deals. Every run's time is kept in a list, so that medians and extremes can be reported rather
// than a mean.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The value below which the given share of the sorted times lies.
double percentile(std::vector<double> times, double share) {
    // Sorts its own copy, so the caller's list keeps its order. The list must not be empty,
    // because size() - 1 would wrap round.
    std::sort(times.begin(), times.end());
    // The index is rounded down, with no interpolation: 1000 times at share 0.95 give 949.05, so
    // element 949; 11 times at 0.5 give element 5, the middle one.
    return times[static_cast<std::size_t>(share * (times.size() - 1))];
}

void timeAnalysis(std::int16_t bet, unsigned threads, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        Clock::time_point start = Clock::now();
        GameOdds g = analyseGame(bet, threads);
        times.push_back(millisecondsSince(start));
        if (g.hands == 0) std::printf("no hands?\n");
    }
    std::printf("  full analysis, %2u thread(s): best %6.1f ms, median %6.1f ms of %d runs\n", threads,
                *std::min_element(times.begin(), times.end()), percentile(times, 0.5), runs);
}

// Five different codes of the stake's deck.
void randomDeal(std::mt19937& random, std::int16_t bet, std::int16_t* codes) {
    std::vector<std::int16_t> deck;
    for (int c = 1; c <= (bet > 2 ? 53 : 52); ++c) deck.push_back(static_cast<std::int16_t>(c));
    std::shuffle(deck.begin(), deck.end(), random);
    // The shuffled deck holds each code once, so its first five always differ.
    std::copy(deck.begin(), deck.begin() + 5, codes);
}

void timeHints(std::int16_t bet) {
    // The fixed seed repeats the same sequence of deals for both games' runs, apart from the extra
    // card.
    std::mt19937 random(20240);
    std::int16_t codes[5];
    randomDeal(random, bet, codes);
    Clock::time_point start = Clock::now();
    // Timed apart from the loop, so this one-time cost stays out of the percentiles.
    unsigned checksum = bestHold(codes, bet);
    std::printf("  first hint (builds the tables): %.1f ms\n", millisecondsSince(start));
    std::vector<double> times;
    for (int i = 0; i < 1000; ++i) {
        randomDeal(random, bet, codes);
        // Restarted after the shuffle, so that only the hint is timed.
        start = Clock::now();
        checksum += bestHold(codes, bet);
        times.push_back(millisecondsSince(start) * 1000);
    }
    std::printf(
        "  hint over 1000 random deals: median %.1f us, 95th percentile %.1f us, max %.1f us"
        " (checksum %u)\n",
        percentile(times, 0.5), percentile(times, 0.95), *std::max_element(times.begin(), times.end()),
        checksum);
}

}  // namespace

int main() {
    // hardware_concurrency may return 0 when the count is unknown; at least one thread is then
    // used.
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::pair<std::int16_t, const char*> games[] = {{1, "stakes 1-2, 52 cards"},
                                                          {3, "stakes 3-5, 53 cards"}};
    for (auto [bet, name] : games) {
        std::printf("%s:\n", name);
        timeAnalysis(bet, cores, 11);
        timeAnalysis(bet, 1, 3);
        timeHints(bet);
    }
}
