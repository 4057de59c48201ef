// A training game's summary: how the holds of its hands compared with the best ones, summed
// up as --stats sums up the history, on one screen before the title.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "help/help.h"
#include "input/input.h"
#include "odds/besthold.h"
#include "odds/notation.h"
#include "platform/platform.h"
#include "report/oddsreport.h"
#include "training/training.h"

using namespace platform;

namespace {

constexpr std::size_t costlyShown = 3;

// One hand of the game, with what --stats counts of it.
struct GradedHand {
    HandRecord record;
    bool offBest;       // the hold was worth less than the best one, exactly
    std::int64_t cost;  // (best - chosen) expected pay times the bet, ten-thousandths of a mark
};

std::vector<GradedHand> gameHands;  // the training hands of the game under way

struct Totals {
    std::int64_t hands = 0, staked = 0, chosenPay = 0, bestPay = 0, offBest = 0;
};

Totals totalsOf(const std::vector<GradedHand>& hands) {
    Totals t;
    for (const GradedHand& g : hands) {
        ++t.hands;
        t.staked += g.record.bet;
        t.chosenPay += std::int64_t{g.record.chosenPay} * g.record.bet;
        t.bestPay += std::int64_t{g.record.bestPay} * g.record.bet;
        t.offBest += g.offBest;
    }
    return t;
}

// The costliest holds first; of equal costs the earlier hand.
std::vector<GradedHand> costliest(const std::vector<GradedHand>& hands) {
    std::vector<GradedHand> list;
    for (const GradedHand& g : hands)
        if (g.cost > 0) list.push_back(g);
    std::stable_sort(list.begin(), list.end(),
                     [](const GradedHand& a, const GradedHand& b) { return a.cost > b.cost; });
    if (list.size() > costlyShown) list.resize(costlyShown);
    return list;
}

// A text of UTF-8 in code page 437 for the screen.
std::string line(const char* text) { return cp437Text(text); }

// printf into a string of UTF-8, then into code page 437.
template <typename First, typename... Rest>
std::string line(const char* format, First first, Rest... rest) {
    char text[160];
    std::snprintf(text, sizeof text, format, first, rest...);
    return cp437Text(text);
}

// The figures of the summary, one screen line each.
std::vector<std::string> summaryLines(const std::vector<GradedHand>& hands) {
    Totals t = totalsOf(hands);
    std::int64_t den = t.staked * payScale, gap = t.bestPay - t.chosenPay;
    std::vector<std::string> lines = {
        line("K\u00e4si\u00e4: %s", groupedText(t.hands).c_str()),
        line("Paras pito: %s k\u00e4dess\u00e4", groupedText(t.hands - t.offBest).c_str()),
        line("Pidit muuta kuin parhaan pidon %s k\u00e4dess\u00e4: %s %% k\u00e4sist\u00e4.",
             groupedText(t.offBest).c_str(), decimalText(t.offBest, t.hands, 100, 2).c_str()),
        line("Pitosi antoivat pois %s mk (odotettu).", decimalText(gap, payScale, 1, 2).c_str()),
        "",
        line("Odotettu palautus samoista jaoista, ilman tuplauksia:"),
        line("  omilla pidoillasi  %s %%", decimalText(t.chosenPay, den, 100, 2).c_str()),
        line("  parhaalla pelill\u00e4  %s %%", decimalText(t.bestPay, den, 100, 2).c_str()),
    };
    std::vector<GradedHand> costly = costliest(hands);
    if (!costly.empty()) lines.insert(lines.end(), {"", line("Kalleimmat pidot (odotettu menetys, panos):")});
    int n = 0;
    for (const GradedHand& g : costly) {
        const HandRecord& r = g.record;
        unsigned best = bestHoldOdds(r.dealt, r.bet).best;
        lines.push_back(line("  %d. %s mk, panos %d: jako %s", ++n,
                             decimalText(g.cost, payScale, 1, 4).c_str(), r.bet, cardsText(r.dealt).c_str()));
        lines.push_back(line("     pidit %s; paras %s", cardsText(r.dealt, r.held).c_str(),
                             cardsText(r.dealt, best).c_str()));
    }
    return lines;
}

// Waits for a key or any mouse button, in either input mode, and uses it up.
void waitAndTakeKeyOrClick() {
    showMouse();
    do readMouseState();
    while (mouseButtons == 0 && kbpeek() < 0);
    hideMouse();
    flushKeyboard();
    clearMousePresses();
}

}  // namespace

void beginTrainingGame() { gameHands.clear(); }

void noteTrainingHand(const HandRecord& record) {
    GradedHand g{record, false, 0};
    addExpectedPays(g.record);
    DealOdds odds = bestHoldOdds(record.dealt, record.bet);
    if (!odds.valid) return;
    const HoldOutcome &best = odds.holds[odds.best], &chosen = odds.holds[record.held];
    g.offBest = chosen.paySum * best.draws < best.paySum * chosen.draws;
    g.cost = std::int64_t{g.record.bestPay - g.record.chosenPay} * record.bet;
    gameHands.push_back(g);
}

std::vector<std::string> trainingSummaryLines() {
    return gameHands.empty() ? std::vector<std::string>{} : summaryLines(gameHands);
}

void showTrainingSummary() {
    if (gameHands.empty()) return;
    std::vector<std::string> lines = summaryLines(gameHands);
    gameHands.clear();
    // GAME OVER left its key for the menu; here it only ends GAME OVER.
    flushKeyboard();
    clearMousePresses();
    cleardevice();
    writeTriplex(190, 3, "HARJOITTELU", 8, 4);
    setbkcolor(7);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(8);
    int y = 49;
    for (const std::string& text : lines) {
        outtextxy(20, y, text.c_str());
        y += 14;
    }
    setcolor(1);
    outtextxy(20, 440, cp437Text("Paina n\u00e4pp\u00e4int\u00e4 tai hiirt\u00e4: alkuvalikkoon").c_str());
    waitAndTakeKeyOrClick();
}
