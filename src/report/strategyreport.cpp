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

void printGame(std::FILE* out, const GameRow& game, const Chart& c) {
    std::int64_t den = c.hands * c.drawScale;
    std::fprintf(out, "\n%s\n", game.title);
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        std::fprintf(out, "%zu. %s\n", i + 1, handKind(c.lines[i]).name);
    std::fprintf(out, "Taulukon palautus: %s %%\n", decimalText(c.pay, den, 100, 4).c_str());
    std::fprintf(out, "Paras peli: %s %%\n", decimalText(c.bestPay, den, 100, 4).c_str());
    std::fprintf(out, "Taulukko jää parhaasta pelistä %s prosenttiyksikköä.\n",
                 decimalText(c.bestPay - c.pay, den, 100, 4).c_str());
}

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

void printStrategyReport(std::FILE* out) {
    std::fprintf(out,
                 "Kultakuningas: strategiataulukko\n\n"
                 "Pidä kortit, jotka tekevät taulukon ensimmäisen rivin, joka kädessä on; viimeinen\n"
                 "rivi sopii aina. Jokeri käy minkä tahansa kortin puolesta: jokeri ja pari ovat\n"
                 "kolmoset, jokeri ja kolmoset neloset. \"Suoraan\" ja \"värisuoraan\" tarkoittavat\n"
                 "eri arvoisia kortteja, jotka mahtuvat samaan suoraan; \"(N suoraa)\" kertoo, moneenko\n"
                 "suoraan (viisi peräkkäistä arvoa, A-5 ... 10-A) pidettävät kortit jokeria lukuun\n"
                 "ottamatta mahtuvat. Jos rivi sopii käteen usealla tavalla, pidä ne kortit, jotka\n"
                 "mahtuvat useimpaan suoraan; sitten ne, joiden maata heität vähiten pois; sitten\n"
                 "ne, joiden suorissa on vähiten pois heitettävien korttien arvoja; sitten\n"
                 "korkeammat (ässä ylimpänä). Palautukset on laskettu tarkasti jokaisesta jaosta.\n");
    std::array<Chart, 2> charts = deriveCharts();
    for (int g = 0; g < 2; ++g) printGame(out, gameRows[g], charts[g]);
}
