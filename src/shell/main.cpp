// The program's entry: with no argument the game, in the folder of its files; --odds prints
// the exact odds, --strategy the strategy charts, --advise the best hold of a deal, --stats
// sums up the hand history, --help the usage, --version the version, and none of these
// opens a window.
#include <cstdio>
#include <cstring>
#include <string>

#include "history/history.h"
#include "platform/platform.h"
#include "report/advice.h"
#include "report/oddsreport.h"
#include "report/printable.h"
#include "report/stats.h"
#include "report/strategyreport.h"
#include "shell/shell.h"

// KK_VERSION, the project's version, comes from the build.

namespace {

const char usage[] =
    "Käyttö: kultakuningas [--odds | --strategy | --advise PANOS K1 K2 K3 K4 K5 | --stats | --help | "
    "--version]\n"
    "  ilman valintaa  pelaa Kultakuningasta\n"
    "  --odds          tulostaa molempien pelien (panokset 1-2 ja 3-5) tarkat\n"
    "                  todennäköisyydet parhaalla pelillä\n"
    "  --strategy      tulostaa molempien pelien strategiataulukon ja sen tarkan palautuksen\n"
    "  --advise        kertoo jaon (panos 1-5 ja viisi korttia) parhaan pidon, taulukon\n"
    "                  rivin ja viisi parasta pitoa, esimerkiksi: --advise 3 As Ks Qs JK 5h\n"
    "                  Kortti on arvo ja maa: arvo A, 2-9, 10 tai T, J, Q tai R (rouva), K;\n"
    "                  maa c tai ri (risti), s tai pa (pata), d tai ru (ruutu), h tai he\n"
    "                  (hertta), tai merkki ♣ ♠ ♦ ♥; jokeri JK tai jokeri. Isot ja pienet\n"
    "                  kirjaimet käyvät.\n"
    "  --stats         tulostaa yhteenvedon pelatuista käsistä (historia.csv)\n"
    "  --help          tulostaa tämän ohjeen\n"
    "  --version       tulostaa ohjelman version\n";

// Status 0 when everything printed reached its file, else 1.
int flushed() { return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
    if (argc <= 1) {
        platform::enterDataFolder();  // before graphics, so that it works without a display
        startHistory();
        runProgram();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--odds") == 0) {
        printOddsReport(stdout);
        return flushed();
    }
    if (argc == 2 && std::strcmp(argv[1], "--strategy") == 0) {
        printStrategyReport(stdout);
        return flushed();
    }
    if (std::strcmp(argv[1], "--advise") == 0) {
        int status = runAdvice(argc - 2, argv + 2, stdout, stderr);
        return status != 0 ? status : flushed();
    }
    if (argc == 2 && std::strcmp(argv[1], "--stats") == 0) return runStats() != 0 ? 1 : flushed();
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return flushed();
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("Kultakuningas " KK_VERSION "\n", stdout);
        return flushed();
    }
    if (argc == 2)
        std::fprintf(stderr, "kultakuningas: tuntematon valinta \"%s\"\n", printable(argv[1]).c_str());
    else std::fprintf(stderr, "kultakuningas: vain yksi valinta kerrallaan\n");
    std::fputs(usage, stderr);
    return 2;
}
