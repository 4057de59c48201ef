// The report screens of F3 and F4: a report's blocks on a grey screen in the instructions'
// look, closed by any key or mouse button, after which the game's screen comes back whole.
#include "reportview/reportview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "input/input.h"
#include "odds/besthold.h"
#include "odds/strategy.h"
#include "platform/platform.h"
#include "report/stats.h"
#include "report/strategyreport.h"

using namespace platform;

namespace {

// ---- the screen given back -------------------------------------------------------------

// Everything a report screen changes: the picture, the palette and the drawing state.
struct SavedScreen {
    std::vector<unsigned char> picture;
    palettetype palette;
    int color;
    fillsettingstype fill;
    linesettingstype lines;
    textsettingstype text;
    int x, y;
};
SavedScreen saved;

void saveScreen() {
    saved.picture.resize(imagesize(0, 0, SCREEN_W - 1, SCREEN_H - 1));
    getimage(0, 0, SCREEN_W - 1, SCREEN_H - 1, saved.picture.data());
    getpalette(&saved.palette);
    saved.color = getcolor();
    getfillsettings(&saved.fill);
    getlinesettings(&saved.lines);
    gettextsettings(&saved.text);
    saved.x = getx();
    saved.y = gety();
}

void restoreScreen() {
    putimage(0, 0, saved.picture.data(), COPY_PUT);
    for (int i = 0; i < 16; ++i) setpalette(i, saved.palette.colors[i]);
    setcolor(saved.color);
    setfillstyle(saved.fill.pattern, saved.fill.color);
    setlinestyle(saved.lines.linestyle, saved.lines.upattern, saved.lines.thickness);
    settextstyle(saved.text.font, saved.text.direction, saved.text.charsize);
    settextjustify(saved.text.horiz, saved.text.vert);
    moveto(saved.x, saved.y);
}

// Waits for a key or any mouse button, in either input mode, and takes it: the key is read and
// the click waited out and forgotten, so that neither acts again in the caller.
void takeClosingInput() {
    bool raise = mouseCursorCounter() != 0;  // a pointer already shown stays as it is
    if (raise) showMouse();
    for (;;) {
        std::int16_t x, y, buttons;
        readMouse(&x, &y, &buttons);
        if (buttons != 0) {
            while (buttons != 0) readMouse(&x, &y, &buttons);
            clearMousePresses();
            break;
        }
        if (kbhit()) {
            readKey();
            break;
        }
    }
    if (raise) hideMouse();
}

// ---- drawing -------------------------------------------------------------------------------

constexpr std::uint8_t screenPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr int textLeft = 12;
constexpr int textTop = 42;
constexpr int textBottom = 440;  // the footer's line
constexpr int lineLetters = 77;  // what fits between textLeft and the right edge

// A grey screen with its title in the triplex font, as the instructions have.
void startScreen(const char* title, int titleX) {
    cleardevice();
    for (int i = 1; i < 16; ++i) setpalette(i, screenPalette[i]);
    setbkcolor(7);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    setcolor(8);
    outtextxy(titleX + 2, 5, title);
    setcolor(4);
    outtextxy(titleX, 3, title);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

void drawFooter(const char* text) {
    setcolor(2);
    outtextxy((SCREEN_W - textwidth(text)) / 2, textBottom + 16, text);
}

// One screen line of a report: its code page 437 text and its colour.
struct ScreenLine {
    std::string text;
    int colour;
    bool marked;
};

// The block's lines in the screen's letters, a long one broken where it would pass the edge.
void addBlockLines(const ReportBlock& block, std::vector<ScreenLine>& out) {
    int colour = block.kind == BlockKind::heading ? 4 : 8;
    std::vector<std::string> lines = blockLines(block);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string text = cp437Text(lines[i].c_str());
        bool marked =
            block.kind == BlockKind::table && static_cast<int>(i) == block.marked + block.headPrinted;
        int c = block.kind == BlockKind::table && block.headPrinted && i == 0 ? 1 : colour;
        do {
            out.push_back({text.substr(0, lineLetters), c, marked});
            text.erase(0, std::min(text.size(), std::size_t{lineLetters}));
        } while (!text.empty());
    }
}

// The report's lines, a blank one before each spaced block; only the printed blocks, or only
// the others (the money chart's caption).
std::vector<ScreenLine> screenLines(const Report& report, bool printed) {
    std::vector<ScreenLine> lines;
    for (const ReportBlock& block : report.blocks) {
        if (block.printed != printed) continue;
        if (block.spaced && !lines.empty()) lines.push_back({"", 8, false});
        addBlockLines(block, lines);
    }
    return lines;
}

// The lines from y down at step pixels, a marked one on a yellow bar.
int drawLines(const std::vector<ScreenLine>& lines, int y, int step) {
    for (const ScreenLine& line : lines) {
        if (line.marked) {
            setfillstyle(SOLID_FILL, 14);
            bar(textLeft - 4, y - (step - 8) / 2, SCREEN_W - textLeft, y + 8 + (step - 8 + 1) / 2 - 1);
        }
        setcolor(line.marked ? 1 : line.colour);
        outtextxy(textLeft, y, line.text.c_str());
        y += step;
    }
    return y;
}

// ---- F3 ------------------------------------------------------------------------------------

// The chart line of the dealt cards, or -1 without a deal.
int markedLine(std::int16_t bet, const std::int16_t* dealt) {
    if (dealt == nullptr) return -1;
    return chartLineOfDeal(dealt, bet, bestHoldOdds(dealt, bet)).line;
}

void drawStrategy(std::int16_t bet, const std::int16_t* dealt) {
    Report report = gameStrategyReport(bet, builtGameChart(bet), markedLine(bet, dealt), false);
    std::vector<ScreenLine> lines = screenLines(report, true);
    startScreen("STRATEGIA", 214);
    // The 29 lines of stakes 3 to 5 fit at a closer step than the 14 pixels of the instructions.
    int step = std::min(14, (textBottom - textTop) / static_cast<int>(lines.size()));
    drawLines(lines, textTop, step);
    drawFooter("Paina n\x84pp\x84int\x84 tai hiirt\x84");
}

}  // namespace

void showStrategyScreen(std::int16_t bet, const std::int16_t* dealt) {
    saveScreen();
    drawStrategy(bet, dealt);
    takeClosingInput();
    restoreScreen();
}

void showStatisticsScreen() {}
