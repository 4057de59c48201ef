// Measures the hand history: the cost of a hand's line (its expected pays, its text and the
// append) and of --stats' reading over a history of many hands, written here first.
//   build/bench/history_bench [hands [folder]]   (default 1,000,000 hands; the files go to a
//   temporary folder, or stay in the folder given as its historia.csv, for --stats to read)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "game/evaluate.h"
#include "game/state.h"
#include "history/history.h"
#include "odds/besthold.h"
#include "odds/odds.h"
#include "report/stats.h"
#include "shuffled_deck.h"

namespace {

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double percentile(std::vector<double> times, double share) {
    std::sort(times.begin(), times.end());
    return times[static_cast<std::size_t>(share * (times.size() - 1))];
}

// The game's multiplier of five codes at the bet, through its own evaluation.
std::int16_t multiplierOf(const std::int16_t* codes, std::int16_t stake) {
    bet = stake;
    for (int i = 0; i < 5; ++i) {
        ranks[i] = static_cast<std::int16_t>(codes[i] == 53 ? 15 : (codes[i] - 1) % 13 + 1);
        suits[i] = static_cast<std::int16_t>(codes[i] == 53 ? 4 : (codes[i] - 1) / 13);
    }
    return evaluateHand();
}

// A hand as a player might play it: a random deal and stake, mostly the best hold, a draw
// from the rest of the deck, and a double-up that doubles, keeps or loses.
HandRecord randomHand(std::mt19937& rng) {
    HandRecord r{};
    r.bet = static_cast<std::int16_t>(rng() % 5 + 1);
    std::vector<std::int16_t> deck = shuffledDeck(rng, r.bet);
    std::copy(deck.begin(), deck.begin() + 5, r.dealt);
    r.held = rng() % 4 ? bestHold(r.dealt, r.bet) : static_cast<std::uint8_t>(rng() % 31 + 1);
    for (int i = 0, next = 5; i < 5; ++i) r.final[i] = r.held & (1u << i) ? r.dealt[i] : deck[next++];
    r.multiplier = multiplierOf(r.final, r.bet);
    r.win = static_cast<std::int16_t>(r.multiplier * r.bet);
    r.collected = static_cast<std::int16_t>(r.win * (rng() % 3));
    return r;
}

// A hand's whole line as the game makes it after the double-up, timed over many hands.
void timeHandLines(int hands) {
    std::mt19937 rng(16);
    std::vector<HandRecord> played;
    played.reserve(static_cast<std::size_t>(hands));
    for (int i = 0; i < hands; ++i) played.push_back(randomHand(rng));
    keepHistory = true;
    std::vector<double> times;
    for (HandRecord& r : played) {
        Clock::time_point start = Clock::now();
        recordHand(r, r.collected);
        times.push_back(microsecondsSince(start));
    }
    keepHistory = false;
    std::printf(
        "a hand's line (pays, text, open-append-close) over %d hands: median %.1f us, "
        "99th percentile %.1f us, max %.1f us\n",
        hands, percentile(times, 0.5), percentile(times, 0.99),
        *std::max_element(times.begin(), times.end()));
}

// Writes a history of the hands with their expected pays.
void writeHistory(const char* path, long hands) {
    std::mt19937 rng(25);
    std::FILE* f = std::fopen(path, "wb");
    std::fputs(std::string(historyHeader).c_str(), f);
    for (long i = 0; i < hands; ++i) {
        HandRecord r = randomHand(rng);
        DealOdds odds = analyseDeal(r.dealt, r.bet);
        auto scaled = [](const HoldOutcome& h) {
            return static_cast<std::int32_t>((h.paySum * payScale * 2 + h.draws) / (2 * h.draws));
        };
        r.bestPay = scaled(odds.holds[odds.best]);
        r.chosenPay = scaled(odds.holds[r.held]);
        std::fputs(historyLine(r, 1798192800 + i * 9).c_str(), f);
    }
    std::fclose(f);
}

// The reading and the printout of --stats over the file, best of three.
void timeStats(const char* path, long hands) {
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        Clock::time_point start = Clock::now();
        std::FILE* in = std::fopen(path, "rb");
        HistoryStats s;
        readHistory(in, s);
        std::fclose(in);
        std::FILE* out = std::fopen("/dev/null", "w");
        printStats(out, s, path);
        std::fclose(out);
        best = std::min(best, microsecondsSince(start));
        if (s.hands != hands)
            std::printf("  %lld of %ld lines read as hands!\n", static_cast<long long>(s.hands), hands);
    }
    std::printf("--stats over %ld hands (%.1f MB): best of 3 runs %.3f s\n", hands,
                std::filesystem::file_size(path) / 1e6, best / 1e6);
}

// The peak resident memory of this process so far, from /proc.
long peakKilobytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    if (f) std::fclose(f);
    return kb;
}

}  // namespace

int main(int argc, char** argv) {
    long hands = argc > 1 ? std::atol(argv[1]) : 1000000;
    bool keep = argc > 2;
    std::filesystem::path dir =
        keep ? std::filesystem::path(argv[2])
             : std::filesystem::temp_directory_path() / ("kk-history-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    prepareBestHold(1);
    prepareBestHold(3);
    std::printf("tables of both games built; peak memory %ld kB\n", peakKilobytes());
    timeHandLines(10000);
    Clock::time_point start = Clock::now();
    writeHistory("many.csv", hands);
    std::printf("wrote %ld hands in %.1f s\n", hands, microsecondsSince(start) / 1e6);
    timeStats("many.csv", hands);
    std::printf("peak memory %ld kB\n", peakKilobytes());
    if (keep) {
        std::filesystem::remove(historyFileName);  // the lines the timing of a hand appended
        std::filesystem::rename("many.csv", historyFileName);
        return 0;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
}
