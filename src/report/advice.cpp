// kultakuningas --advise STAKE C1 .. C5: every hold of the deal counted exactly, the best
// five of them, and the chart's line for the deal. It builds none of the odds tables, so it
// answers in milliseconds.
#include "report/advice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <string>

#include "game/cards.h"
#include "odds/notation.h"
#include "odds/oddstables.h"
#include "odds/strategy.h"
#include "report/oddsreport.h"
#include "report/printable.h"

namespace {

constexpr int shownHolds = 5;

// The stake of a word "1" .. "5", or 0.
std::int16_t stakeOf(const std::string& word) {
    return word.size() == 1 && word[0] >= '1' && word[0] <= '5' ? static_cast<std::int16_t>(word[0] - '0')
                                                                : 0;
}

// Reads the stake and the five codes from the words; the error, in Finnish, when they are
// no deal of that stake, else empty.
std::string readDeal(int count, const char* const* words, std::int16_t& stake, std::int16_t* codes) {
    if (count < 1) return "anna panos ja viisi korttia";
    stake = stakeOf(words[0]);
    if (stake == 0) return "panoksen pitää olla 1, 2, 3, 4 tai 5, ei \"" + printable(words[0]) + "\"";
    if (count != 6) return "anna viisi korttia, ei " + std::to_string(count - 1);
    for (int i = 0; i < 5; ++i) {
        codes[i] = parseCard(words[i + 1]);
        if (codes[i] == 0) return "tuntematon kortti \"" + printable(words[i + 1]) + "\"";
        if (std::find(codes, codes + i, codes[i]) != codes + i)
            return "kortti " + cardName(codes[i]) + " on annettu kahdesti";
    }
    if (stake < 3 && std::find(codes, codes + 5, jokerCode) != codes + 5)
        return "jokeri on pakassa vasta panoksesta 3";
    return "";
}

std::string valueText(const HoldOutcome& h) { return decimalText(h.paySum, h.draws, 1, 4); }

// The masks 1..31 from the best hold down.
std::array<unsigned, 31> holdsInOrder(const DealOdds& deal) {
    std::array<unsigned, 31> masks;
    std::iota(masks.begin(), masks.end(), 1u);
    std::sort(masks.begin(), masks.end(),
              [&](unsigned a, unsigned b) { return betterHold(deal.holds[a], a, deal.holds[b], b); });
    return masks;
}

// Prints the chart's line for the deal and that line's hold.
void printChartLine(std::FILE* out, const std::int16_t* codes, std::int16_t stake, const DealOdds& deal) {
    DealChartLine chart = chartLineOfDeal(codes, stake, deal);
    if (chart.line < 0) return;
    std::fprintf(out, "Taulukon rivi %d, %s: pidä %s (odotusarvo %s)\n", chart.line + 1,
                 handKind(builtChart(stake)[chart.line]).name, cardsText(codes, chart.mask).c_str(),
                 valueText(deal.holds[chart.mask]).c_str());
}

void printAdvice(std::FILE* out, const std::int16_t* codes, std::int16_t stake) {
    DealOdds deal = countDealDraws(codes, stake);
    std::fprintf(out, "Panos %d, jako: %s\n", stake, cardsText(codes, 31).c_str());
    std::fprintf(out, "Paras pito: %s (odotusarvo %s)\n", cardsText(codes, deal.best).c_str(),
                 valueText(deal.holds[deal.best]).c_str());
    printChartLine(out, codes, stake, deal);
    std::fprintf(out, "Viisi parasta pitoa (odotusarvo on voitto panoksen markkaa kohti):\n");
    std::array<unsigned, 31> order = holdsInOrder(deal);
    for (int i = 0; i < shownHolds; ++i) {
        std::string held = cardsText(codes, order[i]);
        std::fprintf(out, "  %d. %-16s %s\n", i + 1, held.c_str(), valueText(deal.holds[order[i]]).c_str());
    }
}

}  // namespace

int runAdvice(int count, const char* const* words, std::FILE* out, std::FILE* err) {
    std::int16_t stake = 0, codes[5] = {};
    std::string error = readDeal(count, words, stake, codes);
    if (!error.empty()) {
        std::fprintf(err, "kultakuningas: %s\n", error.c_str());
        return 2;
    }
    printAdvice(out, codes, stake);
    return 0;
}
