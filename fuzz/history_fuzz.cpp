// Fuzz target: any bytes as historia.csv, read and summed up by --stats. The summary must
// agree with itself: every line counted once, good hands within the rules' bounds, and each
// line that reads as a hand written back the same way.
#include <cstdlib>
#include <string_view>

#include "history/history.h"
#include "report/stats.h"
#include "scratch.h"

namespace {

// Stops the run unless the summary of lines could come from a history.
void checkStats(const HistoryStats& s, std::size_t size) {
    bool bounded = s.hands >= 0 && s.hands <= s.lines && s.lines <= static_cast<std::int64_t>(size) + 1;
    bool money = s.staked >= s.hands && s.staked <= 5 * s.hands && s.won <= 40 * s.staked &&
                 s.chosenPay <= s.bestPay && s.bestPay <= std::int64_t{40} * payScale * s.staked;
    std::int64_t finals = 0;
    for (std::int64_t n : s.finals) finals += n;
    if (!bounded || !money || finals != s.hands || s.costliest.size() > 5) std::abort();
}

// Each line that reads as a hand gives the same line when written again, time aside.
void checkRoundTrips(std::string_view bytes) {
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
        HandRecord r{}, back{};
        if (!parseHistoryLine(bytes.substr(0, end), r)) continue;
        std::string line = historyLine(r, 0);
        if (!parseHistoryLine(std::string_view(line).substr(0, line.size() - 1), back) ||
            historyLine(back, 0) != line)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::Input input(historyFileName, data, size);
    std::FILE* in = std::fopen(historyFileName, "rb");
    if (!in) std::abort();
    HistoryStats stats;
    readHistory(in, stats);
    std::fclose(in);
    checkStats(stats, size);
    std::FILE* out = std::fopen("/dev/null", "w");
    if (!out) std::abort();
    printStats(out, stats, historyFileName);
    std::fclose(out);
    checkRoundTrips(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
