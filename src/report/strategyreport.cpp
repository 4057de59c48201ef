// The printout of kultakuningas --strategy. Like --odds it is plain UTF-8 through stdio,
// printed instead of the game, and needs nothing of the platform.
#include "report/strategyreport.h"

#include <array>
#include <cstdint>
#include <system_error>
#include <thread>

#include "odds/oddstables.h"
#include "odds/strategy.h"
#include "report/oddsreport.h"

namespace {

struct GameRow {
    std::int16_t bet;  // a stake of the game
    const char* title;
};

constexpr GameRow gameRows[] = {
    {1, "Panokset 1 ja 2: 52 korttia, ei jokeria"},
    {3, "Panokset 3–5: 53 korttia, jokeri villinä"},
};

// The intro that says how to read a chart.
constexpr const char* introText =
    "Pidä kortit, jotka tekevät taulukon ensimmäisen rivin, joka kädessä on; viimeinen\n"
    "rivi sopii aina. Jokeri käy minkä tahansa kortin puolesta: jokeri ja pari ovat\n"
    "kolmoset, jokeri ja kolmoset neloset. \"Suoraan\" ja \"värisuoraan\" tarkoittavat\n"
    "eri arvoisia kortteja, jotka mahtuvat samaan suoraan; \"(N suoraa)\" kertoo, moneenko\n"
    "suoraan (viisi peräkkäistä arvoa, A-5 ... 10-A) pidettävät kortit jokeria lukuun\n"
    "ottamatta mahtuvat. Jos rivi sopii käteen usealla tavalla, pidä ne kortit, jotka\n"
    "mahtuvat useimpaan suoraan; sitten ne, joiden maata heität vähiten pois; sitten\n"
    "ne, joiden suorissa on vähiten pois heitettävien korttien arvoja; sitten\n"
    "korkeammat (ässä ylimpänä). Palautukset on laskettu tarkasti jokaisesta jaosta.";

constexpr const char* reportTitle = "Kultakuningas: strategiataulukko";

// One game's chart: its heading, its numbered lines and its exact return beside best play's.
void addGame(Report& report, const GameRow& game, const Chart& c, int marked) {
    std::int64_t den = c.hands * c.drawScale;
    report.blocks.push_back(headingBlock(game.title));
    ReportBlock lines = tableBlock({"", "Pidä"}, {{"", 0, false}, {". ", 0, false}}, false);
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        lines.rows.push_back({std::to_string(i + 1), handKind(c.lines[i]).name});
    lines.marked = marked;
    report.blocks.push_back(std::move(lines));
    report.blocks.push_back(textBlock("Taulukon palautus: " + decimalText(c.pay, den, 100, 4) + " %\n" +
                                      "Paras peli: " + decimalText(c.bestPay, den, 100, 4) + " %\n" +
                                      "Taulukko jää parhaasta pelistä " +
                                      decimalText(c.bestPay - c.pay, den, 100, 4) + " prosenttiyksikköä."));
}

const GameRow& gameOf(std::int16_t bet) { return gameRows[bet > 2 ? 1 : 0]; }

// Both games' charts. The tables are built first, one game after the other, since building
// runs the game's evaluation in the hand table; the two searches then run side by side.
std::array<Chart, 2> deriveCharts() {
    for (const GameRow& game : gameRows) sharedDrawTables(game.bet);
    std::array<Chart, 2> charts;
    try {
        std::thread other([&] { charts[1] = deriveChart(gameRows[1].bet, 0); });
        charts[0] = deriveChart(gameRows[0].bet, 0);
        other.join();
    } catch (const std::system_error&) {  // no second thread: one game after the other
        for (int g = 0; g < 2; ++g) charts[g] = deriveChart(gameRows[g].bet, 0);
    }
    return charts;
}

}  // namespace

Report gameStrategyReport(std::int16_t bet, const Chart& chart, int marked, bool intro) {
    Report report{reportTitle, {}, {}, 0};
    if (intro) report.blocks.push_back(textBlock(introText, true));
    addGame(report, gameOf(bet), chart, marked);
    return report;
}

Report strategyReport(const std::array<Chart, 2>& charts) {
    Report report{reportTitle, {textBlock(introText, true)}, {}, 0};
    for (int g = 0; g < 2; ++g) addGame(report, gameRows[g], charts[g], -1);
    return report;
}

void printStrategyReport(std::FILE* out) {
    std::string text = reportText(strategyReport(deriveCharts()));
    std::fwrite(text.data(), 1, text.size(), out);
}
