// kultakuningas --stats: reads historia.csv and prints, in Finnish, what the hands gave and
// what the holds cost against best play. Plain UTF-8 through stdio, before any graphics.
#include "report/stats.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>
#include <string_view>

#include "odds/notation.h"
#include "odds/oddstables.h"
#include "platform/platform.h"
#include "report/oddsreport.h"

namespace {

constexpr std::size_t maxLineBytes = 512;    // a longer line is no hand
constexpr std::size_t batchHands = 1 << 16;  // hands analysed together on all cores
constexpr std::size_t costlyShown = 5;

// The lcm of C(n, k) for the cards left after a deal (47, or 48 with the joker) and k the
// 1 to 4 cards drawn: a whole number of every hold's draws.
constexpr std::int64_t drawsLcm() {
    std::int64_t scale = 1;
    for (int left : {47, 48})
        for (int k = 1; k < handSize; ++k) scale = std::lcm(scale, choose(left, k));
    return scale;
}

// ---- one hand ---------------------------------------------------------------------------

// The category of the hand's final five cards, as the game's evaluation finds it.
std::uint8_t finalCategory(const DrawTables& t, const HandRecord& r) {
    int cards[handSize];
    for (int i = 0; i < handSize; ++i) cards[i] = oddsCardOfCode(r.final[i], r.bet);
    std::sort(cards, cards + handSize);
    std::int64_t index = 0;
    for (int i = 0; i < handSize; ++i) index += choose(cards[i], i + 1);
    return t.handCategory[index];
}

// Keeps the hold among the costliest: costlier first, then the earlier line.
void noteCostly(std::vector<CostlyHold>& list, const CostlyHold& hold) {
    auto later = [](const CostlyHold& a, const CostlyHold& b) {
        return a.cost != b.cost ? a.cost > b.cost : a.line < b.line;
    };
    list.insert(std::upper_bound(list.begin(), list.end(), hold, later), hold);
    if (list.size() > costlyShown) list.pop_back();
}

// Adds one parsed hand; a hand whose multiplier is not its final cards' is no good line.
void addHand(const HandRecord& r, std::int64_t line, HistoryStats& s) {
    const DrawTables& t = sharedDrawTables(r.bet);
    std::uint8_t category = finalCategory(t, r);
    DealOdds odds = analyseBestHold(r.dealt, r.bet);
    if (!odds.valid || t.multipliers[category] != r.multiplier) return;
    ++s.hands;
    s.staked += r.bet;
    s.won += r.win;
    s.collected += r.collected;
    s.chosenPay += std::int64_t{r.chosenPay} * r.bet;
    s.bestPay += std::int64_t{r.bestPay} * r.bet;
    const HoldOutcome &best = odds.holds[odds.best], &chosen = odds.holds[r.held];
    if (chosen.paySum * best.draws < best.paySum * chosen.draws) ++s.offBest;
    ++s.finals[category];
    for (int k = 0; k < categoryCount; ++k) s.bestFinals[k] += best.counts[k] * (shareScale / best.draws);
    std::int64_t cost = std::int64_t{r.bestPay - r.chosenPay} * r.bet;
    if (cost > 0) noteCostly(s.costliest, {r, cost, line});
}

// The sums of a part of the history into the whole; lines are counted by the reader.
void addStats(HistoryStats& into, const HistoryStats& part) {
    into.hands += part.hands;
    into.staked += part.staked;
    into.won += part.won;
    into.collected += part.collected;
    into.chosenPay += part.chosenPay;
    into.bestPay += part.bestPay;
    into.offBest += part.offBest;
    for (int k = 0; k < categoryCount; ++k) {
        into.finals[k] += part.finals[k];
        into.bestFinals[k] += part.bestFinals[k];
    }
    for (const CostlyHold& c : part.costliest) noteCostly(into.costliest, c);
}

// ---- the file ---------------------------------------------------------------------------

// Parsed hands waiting for their analysis, with their line numbers.
struct Batch {
    std::vector<HandRecord> hands;
    std::vector<std::int64_t> lines;
};

// Analyses the batch's hands on all cores into the stats and empties it.
void addBatch(Batch& batch, HistoryStats& stats) {
    // The tables are built here first: building runs the game's evaluation in the one hand
    // table, which two threads building the two games' tables at once would share.
    for (const HandRecord& r : batch.hands) sharedDrawTables(r.bet);
    unsigned threads = threadsOrCores(0);
    std::vector<HistoryStats> parts(threads);
    runInParallel(batch.hands.size(), threads, [&](std::size_t begin, std::size_t end, unsigned w) {
        for (std::size_t i = begin; i < end; ++i) addHand(batch.hands[i], batch.lines[i], parts[w]);
    });
    for (const HistoryStats& part : parts) addStats(stats, part);
    batch.hands.clear();
    batch.lines.clear();
}

// One line of the file, without its line feed; whole is false for a line cut short by the
// end of the file or longer than any hand's.
void takeLine(std::string_view text, bool whole, Batch& batch, HistoryStats& stats) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);  // a file saved on another system
    // Runs starting at once may each write the header; a run may end a line that looked cut
    // while another was writing it, which leaves an empty line. Neither is a hand.
    if (whole && (text.empty() || text == historyHeader.substr(0, historyHeader.size() - 1))) return;
    ++stats.lines;
    HandRecord r{};
    if (!whole || !parseHistoryLine(text, r)) return;
    batch.hands.push_back(r);
    batch.lines.push_back(stats.lines);
    if (batch.hands.size() == batchHands) addBatch(batch, stats);
}

}  // namespace

const std::int64_t shareScale = drawsLcm();

void sumHands(const std::vector<HandRecord>& hands, HistoryStats& stats) {
    Batch batch;
    for (const HandRecord& r : hands) {
        batch.hands.push_back(r);
        batch.lines.push_back(++stats.lines);
    }
    addBatch(batch, stats);
}

void readHistory(std::FILE* in, HistoryStats& stats) {
    Batch batch;
    std::vector<char> block(1 << 16);
    std::string part;       // the start of a line that goes on in the next block
    bool overlong = false;  // the line being read is already longer than any hand's
    std::size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), in)) > 0) {
        std::string_view rest(block.data(), n);
        for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;
             rest.remove_prefix(end + 1)) {
            std::string_view text = rest.substr(0, end);
            if (!part.empty()) text = (part.append(text), std::string_view(part));
            takeLine(text, !overlong && text.size() <= maxLineBytes, batch, stats);
            part.clear();
            overlong = false;
        }
        overlong = overlong || part.size() + rest.size() > maxLineBytes;
        if (!overlong) part.append(rest);
    }
    if (overlong || !part.empty()) takeLine(part, false, batch, stats);
    addBatch(batch, stats);
}

namespace {

// ---- the printout -----------------------------------------------------------------------

// Marks from ten-thousandths of a mark, with two decimals.
std::string marksText(std::int64_t tenThousandths) { return decimalText(tenThousandths, payScale, 1, 2); }

// The five cards, or only those of the hold's positions.
std::string cardsOf(const std::int16_t* codes, unsigned mask = 31) {
    std::string text;
    for (int i = 0; i < handSize; ++i)
        if (mask & (1u << i)) text += (text.empty() ? "" : " ") + cardName(codes[i]);
    return text;
}

// The money of the good lines and the return the player got.
void printMoney(std::FILE* out, const HistoryStats& s) {
    std::fprintf(out, "Panokset: %s mk\n", groupedText(s.staked).c_str());
    std::fprintf(out, "Voitot ennen tuplauksia: %s mk\n", groupedText(s.won).c_str());
    std::fprintf(out, "Kotiutettu tuplausten jälkeen: %s mk\n", groupedText(s.collected).c_str());
    std::fprintf(out, "Palautuksesi (kotiutettu / panokset): %s %%\n",
                 decimalText(s.collected, s.staked, 100, 2).c_str());
}

// The expected returns of the holds chosen and of the best holds, and what the gap cost.
void printHolds(std::FILE* out, const HistoryStats& s) {
    std::int64_t den = s.staked * payScale;
    std::fprintf(out, "\nOdotettu palautus samoista jaoista, ilman tuplauksia:\n");
    std::fprintf(out, "  omilla pidoillasi  %s %%\n", decimalText(s.chosenPay, den, 100, 2).c_str());
    std::fprintf(out, "  parhaalla pelillä  %s %%\n", decimalText(s.bestPay, den, 100, 2).c_str());
    std::int64_t gap = s.bestPay - s.chosenPay;
    std::fprintf(out, "Pitosi antoivat pois %s prosenttiyksikköä eli %s mk.\n",
                 decimalText(gap, den, 100, 2).c_str(), marksText(gap).c_str());
    std::fprintf(out, "Pidit muuta kuin parhaan pidon %s kädessä: %s %% käsistä.\n",
                 groupedText(s.offBest).c_str(), decimalText(s.offBest, s.hands, 100, 2).c_str());
}

// The costliest holds, each with its deal, the hold chosen and the best hold.
void printCostliest(std::FILE* out, const HistoryStats& s) {
    if (s.costliest.empty()) return;
    std::fprintf(out, "\nKalleimmat pidot (odotettu menetys, panos):\n");
    int n = 0;
    for (const CostlyHold& c : s.costliest) {
        const HandRecord& r = c.hand;
        unsigned best = analyseBestHold(r.dealt, r.bet).best;
        std::fprintf(out, "  %d. %s mk, panos %d: jako %s; pidit %s; paras %s\n", ++n,
                     decimalText(c.cost, payScale, 1, 4).c_str(), r.bet, cardsOf(r.dealt).c_str(),
                     cardsOf(r.dealt, r.held).c_str(), cardsOf(r.dealt, best).c_str());
    }
}

// One row of the final hands: the player's share beside best play's expected share.
void printFinalRow(std::FILE* out, const HistoryStats& s, const char* name, int k) {
    if (s.finals[k] == 0 && s.bestFinals[k] == 0) return;  // five of a kind without the joker
    std::fprintf(out, "  %s %9s %8s %%  %8s %%\n", padded(name, 12).c_str(), groupedText(s.finals[k]).c_str(),
                 decimalText(s.finals[k], s.hands, 100, 2).c_str(),
                 decimalText(s.bestFinals[k], s.hands * shareScale, 100, 2).c_str());
}

void printFinals(std::FILE* out, const HistoryStats& s) {
    std::fprintf(out, "\nLoppukädet; paras peli: odotettu osuus samoista jaoista\n");
    std::fprintf(out, "                   käsiä   osuutesi  paras peli\n");
    for (const HandRow& row : handRows) printFinalRow(out, s, row.name, row.category);
    printFinalRow(out, s, "Ei voittoa", noWin);
}

// The folder the game keeps its files in, as the game finds it.
std::string dataFolderPath() {
    platform::enterDataFolder();
    char cwd[4096];
    return ::getcwd(cwd, sizeof cwd) ? cwd : ".";
}

}  // namespace

void printStats(std::FILE* out, const HistoryStats& s, const std::string& where) {
    std::fprintf(out, "Kultakuningas: pelaamasi kädet\n\nKäsiä: %s\n", groupedText(s.hands).c_str());
    if (s.hands > 0) {
        printMoney(out, s);
        printHolds(out, s);
        printCostliest(out, s);
        printFinals(out, s);
    }
    std::fprintf(out, "\nOhitettuja virheellisiä rivejä: %s\n", groupedText(s.lines - s.hands).c_str());
    std::fprintf(out, "Tiedosto: %s\n", where.c_str());
}

int runStats() {
    std::string where = dataFolderPath() + "/" + historyFileName;
    HistoryStats stats;
    std::FILE* in = std::fopen(historyFileName, "rb");
    if (!in && errno != ENOENT) {
        std::fprintf(stderr, "kultakuningas: tiedostoa %s ei voi lukea\n", where.c_str());
        return 1;
    }
    if (in) {
        readHistory(in, stats);
        bool failed = std::ferror(in) != 0;
        std::fclose(in);
        if (failed) {
            std::fprintf(stderr, "kultakuningas: tiedostoa %s ei voi lukea\n", where.c_str());
            return 1;
        }
    } else {
        where += " (ei vielä olemassa: pelaa ensin)";
    }
    printStats(stdout, stats, where);
    return 0;
}
