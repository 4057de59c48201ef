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

// Adds one good hand: its own fields, then what its deal's holds show.
void addHand(const HandRecord& r, std::uint8_t category, std::int64_t line, HistoryStats& s) {
    DealOdds odds = analyseBestHold(r.dealt, r.bet);
    addHandFields(r, static_cast<HandCategory>(category), line, odds.best, s);
    addDealOdds(r, odds, s);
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
    std::vector<std::uint8_t> categories;  // of the final hands, as the good ones are kept
};

// Keeps the hands whose multiplier is their final cards', in order, and notes their money.
void keepGoodHands(Batch& batch, HistoryStats& stats) {
    std::size_t kept = 0;
    batch.categories.clear();
    for (std::size_t i = 0; i < batch.hands.size(); ++i) {
        const HandRecord& r = batch.hands[i];
        const DrawTables& t = sharedDrawTables(r.bet);
        std::uint8_t category = finalCategory(t, r);
        if (t.multipliers[category] != r.multiplier) continue;
        noteMoney(r, stats);
        batch.hands[kept] = r;
        batch.lines[kept++] = batch.lines[i];
        batch.categories.push_back(category);
    }
    batch.hands.resize(kept);
    batch.lines.resize(kept);
}

// Analyses the batch's hands on all cores into the stats and empties it.
void addBatch(Batch& batch, HistoryStats& stats) {
    // The tables are built here first: building runs the game's evaluation in the one hand
    // table, which two threads building the two games' tables at once would share.
    for (const HandRecord& r : batch.hands) sharedDrawTables(r.bet);
    keepGoodHands(batch, stats);
    unsigned threads = threadsOrCores(0);
    std::vector<HistoryStats> parts(threads);
    runInParallel(batch.hands.size(), threads, [&](std::size_t begin, std::size_t end, unsigned w) {
        for (std::size_t i = begin; i < end; ++i)
            addHand(batch.hands[i], batch.categories[i], batch.lines[i], parts[w]);
    });
    for (const HistoryStats& part : parts) addStats(stats, part);
    batch.hands.clear();
    batch.lines.clear();
}

// One line of the file, without its line feed; whole is false for a line cut short by the
// end of the file or longer than any hand's.
void takeLine(std::string_view text, bool whole, const HandSink& take, HistoryStats& stats) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);  // a file saved on another system
    // Runs starting at once may each write the header; a run may end a line that looked cut
    // while another was writing it, which leaves an empty line. Neither is a hand.
    if (whole && (text.empty() || text == historyHeader.substr(0, historyHeader.size() - 1))) return;
    ++stats.lines;
    HandRecord r{};
    if (whole && parseHistoryLine(text, r)) take(r, stats.lines);
}

}  // namespace

const std::int64_t shareScale = drawsLcm();

void addHandFields(const HandRecord& r, HandCategory final, std::int64_t line, int best, HistoryStats& s) {
    ++s.hands;
    s.staked += r.bet;
    s.won += r.win;
    s.collected += r.collected;
    s.chosenPay += std::int64_t{r.chosenPay} * r.bet;
    s.bestPay += std::int64_t{r.bestPay} * r.bet;
    ++s.finals[final];
    std::int64_t cost = std::int64_t{r.bestPay - r.chosenPay} * r.bet;
    if (cost > 0) noteCostly(s.costliest, {r, cost, line, best});
}

void addDealOdds(const HandRecord& r, const DealOdds& odds, HistoryStats& s) {
    const HoldOutcome &best = odds.holds[odds.best], &chosen = odds.holds[r.held];
    if (chosen.paySum * best.draws < best.paySum * chosen.draws) ++s.offBest;
    for (int k = 0; k < categoryCount; ++k) s.bestFinals[k] += best.counts[k] * (shareScale / best.draws);
}

void noteMoney(const HandRecord& r, HistoryStats& s) {
    s.net += r.collected - r.bet;
    // Trimmed now and then, not at every hand: only the last ones are shown.
    if (s.money.size() >= 2 * moneyHands) s.money.erase(s.money.begin(), s.money.end() - moneyHands);
    s.money.push_back(s.net);
}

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
    readHistoryLines(in, stats, [&](const HandRecord& r, std::int64_t line) {
        batch.hands.push_back(r);
        batch.lines.push_back(line);
        if (batch.hands.size() == batchHands) addBatch(batch, stats);
    });
    addBatch(batch, stats);
}

void readHistoryLines(std::FILE* in, HistoryStats& stats, const HandSink& take) {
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
            takeLine(text, !overlong && text.size() <= maxLineBytes, take, stats);
            part.clear();
            overlong = false;
        }
        overlong = overlong || part.size() + rest.size() > maxLineBytes;
        if (!overlong) part.append(rest);
    }
    if (overlong || !part.empty()) takeLine(part, false, take, stats);
}

namespace {

// ---- the report ------------------------------------------------------------------------

// Marks from ten-thousandths of a mark, with two decimals.
std::string marksText(std::int64_t tenThousandths) { return decimalText(tenThousandths, payScale, 1, 2); }

// The hands, and the money of the good lines and the return the player got.
void addMoney(Report& report, const HistoryStats& s) {
    std::string text = "Käsiä: " + groupedText(s.hands);
    if (s.hands > 0)
        text +=
            "\nPanokset: " + groupedText(s.staked) + " mk\nVoitot ennen tuplauksia: " + groupedText(s.won) +
            " mk\nKotiutettu tuplausten jälkeen: " + groupedText(s.collected) +
            " mk\nPalautuksesi (kotiutettu / panokset): " + decimalText(s.collected, s.staked, 100, 2) + " %";
    report.blocks.push_back(textBlock(text, true));
}

// The expected returns of the holds chosen and of the best holds, and what the gap cost.
void addHolds(Report& report, const HistoryStats& s, std::int64_t pending) {
    std::int64_t den = s.staked * payScale;
    report.blocks.push_back(headingBlock("Odotettu palautus samoista jaoista, ilman tuplauksia:"));
    ReportBlock table = tableBlock({"Pidot", "Palautus"}, {{"  ", 17, false}, {"  ", 0, false}}, false);
    table.rows = {{"omilla pidoillasi", decimalText(s.chosenPay, den, 100, 2) + " %"},
                  {"parhaalla pelillä", decimalText(s.bestPay, den, 100, 2) + " %"}};
    report.blocks.push_back(std::move(table));
    std::int64_t gap = s.bestPay - s.chosenPay;
    std::string text = "Pitosi antoivat pois " + decimalText(gap, den, 100, 2) + " prosenttiyksikköä eli " +
                       marksText(gap) + " mk.\n";
    if (pending > 0)
        text += "Pitojasi verrataan vielä parhaisiin: " + groupedText(pending) + " jakoa laskematta.";
    else
        text += "Pidit muuta kuin parhaan pidon " + groupedText(s.offBest) +
                " kädessä: " + decimalText(s.offBest, s.hands, 100, 2) + " % käsistä.";
    report.blocks.push_back(textBlock(text));
}

// The costliest holds, each with its deal, the hold chosen and the best hold.
void addCostliest(Report& report, const HistoryStats& s) {
    if (s.costliest.empty()) return;
    report.blocks.push_back(headingBlock("Kalleimmat pidot (odotettu menetys, panos):"));
    ReportBlock table = tableBlock({"", "Menetys (mk)", "Panos", "Jako", "Pidit", "Paras"},
                                   {{"  ", 0, false},
                                    {". ", 0, false},
                                    {" mk, panos ", 0, false},
                                    {": jako ", 0, false},
                                    {"; pidit ", 0, false},
                                    {"; paras ", 0, false}},
                                   false);
    for (const CostlyHold& c : s.costliest) {
        const HandRecord& r = c.hand;
        table.rows.push_back(
            {std::to_string(table.rows.size() + 1), decimalText(c.cost, payScale, 1, 4),
             std::to_string(r.bet), cardsText(r.dealt), cardsText(r.dealt, r.held),
             c.best < 0 ? "(lasketaan)" : cardsText(r.dealt, static_cast<unsigned>(c.best))});
    }
    report.blocks.push_back(std::move(table));
}

// The final hands by kind: the player's share beside best play's expected share, which is
// left out while deals are still to be counted.
void addFinals(Report& report, const HistoryStats& s, std::int64_t pending) {
    bool best = pending == 0;
    report.blocks.push_back(headingBlock(best ? "Loppukädet; paras peli: odotettu osuus samoista jaoista"
                                              : "Loppukädet (parhaan pelin osuudet lasketaan vielä)"));
    ReportBlock table =
        tableBlock({"", "käsiä", "osuutesi"}, {{"  ", 12, false}, {" ", 9, true}, {" ", 10, true}}, true);
    if (best) {
        table.head.push_back("paras peli");
        table.columns.push_back({"  ", 10, true});
    }
    auto addRow = [&](const char* name, int k) {
        if (s.finals[k] == 0 && s.bestFinals[k] == 0 && best) return;  // five of a kind without the joker
        table.rows.push_back(
            {name, groupedText(s.finals[k]), decimalText(s.finals[k], s.hands, 100, 2) + " %"});
        if (best)
            table.rows.back().push_back(decimalText(s.bestFinals[k], s.hands * shareScale, 100, 2) + " %");
    };
    for (const HandRow& row : handRows) addRow(row.name, row.category);
    addRow("Ei voittoa", noWin);
    report.blocks.push_back(std::move(table));
}

// The money after each of the last hands, with the caption of its chart.
void addMoneyChart(Report& report, const HistoryStats& s) {
    std::size_t shown = std::min(s.money.size(), moneyHands);
    if (shown == 0) return;
    report.money.assign(s.money.end() - static_cast<std::ptrdiff_t>(shown), s.money.end());
    std::string hands = shown == 1 ? "viimeinen käsi"
                                   : "viimeiset " + groupedText(static_cast<std::int64_t>(shown)) + " kättä";
    report.blocks.push_back(headingBlock("Rahasi käsi kädeltä"));
    report.blocks.push_back(
        textBlock("Kotiutetut markat miinus panokset historian alusta laskien, jokaisen "
                  "käden jälkeen; " +
                  hands + "."));
    report.blocks.end()[-2].printed = report.blocks.end()[-1].printed = false;
}

}  // namespace

Report statsReport(const HistoryStats& s, const std::string& where, std::int64_t pending) {
    Report report{"Kultakuningas: pelaamasi kädet", {}, {}, pending};
    addMoney(report, s);
    if (s.hands > 0) {
        addHolds(report, s, pending);
        addCostliest(report, s);
        addFinals(report, s, pending);
    }
    report.blocks.push_back(textBlock("Ohitettuja virheellisiä rivejä: " + groupedText(s.lines - s.hands) +
                                          "\nTiedosto: " + where,
                                      true));
    addMoneyChart(report, s);
    return report;
}

void printStats(std::FILE* out, const HistoryStats& s, const std::string& where) {
    std::string text = reportText(statsReport(s, where, 0));
    std::fwrite(text.data(), 1, text.size(), out);
}

const char* const missingHistoryNote = " (ei vielä olemassa: pelaa ensin)";

std::string currentHistoryPath() {
    char cwd[4096];
    return std::string(::getcwd(cwd, sizeof cwd) ? cwd : ".") + "/" + historyFileName;
}

bool readHistoryFile(HistoryStats& stats, std::string& where) {
    where = currentHistoryPath();
    std::FILE* in = std::fopen(historyFileName, "rb");
    if (!in) {
        where += missingHistoryNote;
        return errno == ENOENT;
    }
    readHistory(in, stats);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return !failed;
}

Report unreadableReport(const std::string& where) {
    return {"Kultakuningas: pelaamasi kädet",
            {textBlock("Tiedostoa " + where + " ei voi lukea.", true)},
            {},
            0};
}

int runStats() {
    platform::enterDataFolder();
    HistoryStats stats;
    std::string where;
    if (!readHistoryFile(stats, where)) {
        std::fprintf(stderr, "kultakuningas: tiedostoa %s ei voi lukea\n", where.c_str());
        return 1;
    }
    printStats(stdout, stats, where);
    return 0;
}
