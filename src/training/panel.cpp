// The training panel: before the draw, a hold that is worth less than the best one is shown
// beside it, with what the difference costs and the chart's line, until the player chooses.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/state.h"
#include "input/input.h"
#include "odds/besthold.h"
#include "odds/notation.h"
#include "odds/strategy.h"
#include "platform/platform.h"
#include "report/oddsreport.h"
#include "training/panel.h"
#include "training/training.h"

using namespace platform;

namespace {

constexpr int shadowOffset = 10;
constexpr int textX = panelFrame.left + 12;
// Expected pays per mark staked that differ by no more than this are the same choice.
constexpr std::int64_t sameWithin = 20000;  // 1 / 0.00005

struct Hold {
    std::int16_t dealt[5];
    unsigned held, best;
    HoldOutcome chosen, optimal;
};

// True when the chosen hold's expected pay is below the best's by more than 0.00005 a mark.
bool costly(const HoldOutcome& chosen, const HoldOutcome& best) {
    std::int64_t gap = best.paySum * chosen.draws - chosen.paySum * best.draws;
    return gap * sameWithin > best.draws * chosen.draws;
}

std::string payOf(const HoldOutcome& h) { return decimalText(h.paySum, h.draws, 1, 4); }

// The lines of the panel, in code page 437.
std::vector<std::string> panelLines(const Hold& h, const DealOdds& odds) {
    std::int64_t den = h.chosen.draws * h.optimal.draws;
    std::int64_t gap = (h.optimal.paySum * h.chosen.draws - h.chosen.paySum * h.optimal.draws) * bet;
    char line[96];
    std::vector<std::string> lines;
    std::snprintf(line, sizeof line, "Pitosi:     %-18s odotusarvo %s", cardsText(h.dealt, h.held).c_str(),
                  payOf(h.chosen).c_str());
    lines.emplace_back(line);
    std::snprintf(line, sizeof line, "Paras pito: %-18s odotusarvo %s", cardsText(h.dealt, h.best).c_str(),
                  payOf(h.optimal).c_str());
    lines.emplace_back(line);
    std::snprintf(line, sizeof line, "Ero panoksella %d: %s mk", bet, decimalText(gap, den, 1, 4).c_str());
    lines.push_back(cp437Text(line));
    DealChartLine chart = chartLineOfDeal(h.dealt, bet, odds);
    if (chart.line >= 0) {
        std::snprintf(line, sizeof line, "Taulukon rivi %d: %s", chart.line + 1,
                      handKind(builtChart(bet)[chart.line]).name);
        lines.push_back(cp437Text(line));
        lines.push_back("Taulukon pito: " + cardsText(h.dealt, chart.mask));
    }
    return lines;
}

void drawButton(const PanelButton& b) {
    setfillstyle(SOLID_FILL, 12);
    bar(b.box.left, b.box.top, b.box.right, b.box.bottom);
    setfillstyle(SOLID_FILL, 4);
    bar(b.box.left + 2, b.box.top + 2, b.box.right - 2, b.box.bottom - 2);
    setcolor(15);
    int width = textwidth(b.label);
    outtextxy((b.box.left + b.box.right + 1 - width) / 2, (b.box.top + b.box.bottom - 6) / 2, b.label);
}

// The panel over the table in the situation help's colours: shadow, frame, field, texts, buttons.
void drawPanel(const std::vector<std::string>& lines) {
    const PanelBox& f = panelFrame;
    setfillstyle(SOLID_FILL, 1);
    bar(f.left + shadowOffset, f.top + shadowOffset, f.right + shadowOffset, f.bottom + shadowOffset);
    setfillstyle(SOLID_FILL, 4);
    bar(f.left, f.top, f.right, f.bottom);
    setfillstyle(SOLID_FILL, 6);
    bar(f.left + 3, f.top + 3, f.right - 3, f.bottom - 3);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(12);
    outtextxy(textX, f.top + 10, "HARJOITTELU: PAREMPI PITO L\x99YTYY");
    setcolor(11);
    int y = f.top + 28;
    for (std::size_t i = 0; i < lines.size(); ++i, y += i == 3 ? 16 : 12)
        outtextxy(textX, y, lines[i].c_str());
    for (const PanelButton& b : panelButtons) drawButton(b);
}

// The button under a left click alone, or -1.
int buttonClicked() {
    if (mouseButtons != 1) return -1;
    for (int i = 0; i < panelButtonCount; ++i) {
        const PanelBox& b = panelButtons[i].box;
        if (mouseX >= b.left && mouseX <= b.right && mouseY >= b.top && mouseY <= b.bottom) return i;
    }
    return -1;
}

// The button a key stands for (Enter draws as Space does), or -1.
int buttonOfKey(int key) {
    if (key == 13) key = panelButtons[0].key;
    for (int i = 0; i < panelButtonCount; ++i)
        if (panelButtons[i].key == key) return i;
    return -1;
}

// Waits for a choice by key or by click, whichever device is on; the input is used up.
int waitForPanelChoice() {
    showMouse();
    int chosen = -1;
    while (chosen < 0) {
        readMouseState();
        chosen = buttonClicked();
        if (chosen < 0 && kbpeek() >= 0) chosen = buttonOfKey(readKey());
    }
    hideMouse();
    return chosen;
}

// Shows the panel over the table and gives back what was under it; the choice.
PanelChoice askAtPanel(const Hold& h, const DealOdds& odds) {
    const PanelBox& f = panelFrame;
    std::vector<unsigned char> under(
        imagesize(f.left, f.top, f.right + shadowOffset, f.bottom + shadowOffset));
    getimage(f.left, f.top, f.right + shadowOffset, f.bottom + shadowOffset, under.data());
    drawPanel(panelLines(h, odds));
    int chosen = waitForPanelChoice();
    putimage(f.left, f.top, under.data(), COPY_PUT);
    constexpr PanelChoice choices[panelButtonCount] = {PanelChoice::draw, PanelChoice::takeBest,
                                                       PanelChoice::back};
    return choices[chosen];
}

}  // namespace

PanelChoice checkHoldBeforeDraw() {
    if (!trainingMode) return PanelChoice::draw;
    Hold h{};
    HandRecord deal = dealtHand();
    std::copy(deal.dealt, deal.dealt + 5, h.dealt);
    h.held = deal.held;
    // A count still under way is finished here, as F1 finishes it.
    DealOdds odds = bestHoldOdds(h.dealt, bet);
    if (!odds.valid || h.held == 0) return PanelChoice::draw;
    h.best = odds.best;
    h.chosen = odds.holds[h.held];
    h.optimal = odds.holds[h.best];
    if (!costly(h.chosen, h.optimal)) return PanelChoice::draw;
    return askAtPanel(h, odds);
}
