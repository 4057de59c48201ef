// The printout of kultakuningas --strategy. Like --odds it is plain UTF-8 through stdio,
// printed instead of the game, and needs nothing of the platform.
#include "shell/strategyreport.h"

#include <cstdint>

#include "game/strategy.h"
#include "shell/oddsreport.h"

namespace {

struct GameRow {
    // One stake stands for its whole group: 1 covers stakes 1 and 2, 3 covers 3 to 5.
    std::int16_t bet;  // a stake of the game
    const char* title;
};

constexpr GameRow gameRows[] = {
    {1, "Panokset 1 ja 2: 52 korttia, ei jokeria"},
    {3, "Panokset 3–5: 53 korttia, jokeri villinä"},
};

void printGame(std::FILE* out, const GameRow& game) {
    Chart c = deriveChart(game.bet, 0);
    // Pay sums run over all hands in units of 1 / drawScale, so dividing by this product gives the
    // mean return per mark staked.
    std::int64_t den = c.hands * c.drawScale;
    std::fprintf(out, "\n%s\n", game.title);
    // The order must stay as derived, since the player takes the first row the hand makes; index 0
    // prints as row 1.
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        std::fprintf(out, "%zu. %s\n", i + 1, handKind(c.lines[i]).name);
    std::fprintf(out, "Taulukon palautus: %s %%\n", decimalText(c.pay, den, 100, 4).c_str());
    std::fprintf(out, "Paras peli: %s %%\n", decimalText(c.bestPay, den, 100, 4).c_str());
    // Subtracted before rounding, so the last decimal can differ from the two figures above:
    // 99,00004 and 98,00005 print as 99,0000 and 98,0001, yet the gap as 1,0000. decimalText needs
    // bestPay to be no less than pay.
    std::fprintf(out, "Taulukko jää parhaasta pelistä %s prosenttiyksikköä.\n",
                 decimalText(c.bestPay - c.pay, den, 100, 4).c_str());
}

}  // namespace

void printStrategyReport(std::FILE* out) {
    // This text is itself the format string, so a percent sign added to it must be doubled.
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
    for (const GameRow& game : gameRows) printGame(out, game);
}
