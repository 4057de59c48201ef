// The report screens of F3 and F4: a report's blocks on a grey screen in the instructions'
// look, closed by any key or mouse button, after which the game's screen comes back whole.
#include "reportview/reportview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "help/help.h"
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
constexpr int textLeft = 8;
constexpr int textTop = 42;
constexpr int textBottom = 440;  // the footer's line
constexpr int lineLetters = 78;  // what fits between textLeft and the right edge

// A grey screen with its title in the triplex font, as the instructions have.
void startScreen(const char* title, int titleX) {
    cleardevice();
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    for (int i = 1; i < 16; ++i) setpalette(i, screenPalette[i]);
    setbkcolor(7);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    writeTriplex(titleX, 3, title, 8, 4);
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

// The text in lines of at most lineLetters, broken at the last space that fits, or where the
// edge is when none does (a long path).
void addWrapped(std::string text, int colour, bool marked, std::vector<ScreenLine>& out) {
    while (text.size() > lineLetters) {
        std::size_t cut = text.rfind(' ', lineLetters);
        if (cut == std::string::npos || cut == 0) cut = lineLetters;
        out.push_back({text.substr(0, cut), colour, marked});
        text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
    }
    out.push_back({text, colour, marked});
}

// The block's lines in the screen's letters: a heading red, a table's head blue, the rest grey.
void addBlockLines(const ReportBlock& block, std::vector<ScreenLine>& out) {
    bool table = block.kind == BlockKind::table;
    std::vector<std::string> lines = blockLines(block);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int row = static_cast<int>(i) - (block.headPrinted ? 1 : 0);
        int colour = block.kind == BlockKind::heading ? 4 : table && row < 0 ? 1 : 8;
        addWrapped(cp437Text(lines[i].c_str()), colour, table && block.marked >= 0 && row == block.marked,
                   out);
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

// ---- F4 ------------------------------------------------------------------------------------

constexpr int pageStep = 14;
constexpr int pageLines = (textBottom - textTop) / pageStep;
constexpr int chartHeight = 150;  // the money chart's plot, between its top and bottom lines
constexpr int chartLeft = 100, chartRight = 600;

// A screen of the statistics: the lines it shows, and whether the money chart follows them.
struct StatsPage {
    std::vector<ScreenLine> lines;
    bool chart;
};

// The report's lines in screens of pageLines, the chart below the last one's lines when it
// fits there, else on a screen of its own.
std::vector<StatsPage> statsPages(const Report& report) {
    std::vector<StatsPage> pages{{}};
    for (const ScreenLine& line : screenLines(report, true)) {
        if (static_cast<int>(pages.back().lines.size()) == pageLines) pages.push_back({});
        if (!pages.back().lines.empty() || !line.text.empty()) pages.back().lines.push_back(line);
    }
    if (report.money.empty()) return pages;
    std::vector<ScreenLine> caption = screenLines(report, false);
    int free = pageLines - static_cast<int>(pages.back().lines.size()) - 1;
    if ((free - static_cast<int>(caption.size())) * pageStep < chartHeight + 3 * pageStep)
        pages.push_back({});
    StatsPage& last = pages.back();
    if (!last.lines.empty()) last.lines.push_back({"", 8, false});
    last.lines.insert(last.lines.end(), caption.begin(), caption.end());
    last.chart = true;
    return pages;
}

// A label in the 8x8 font, its right end at x.
void writeRight(int x, int y, const std::string& text) {
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    outtextxy(x, y, text.c_str());
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

std::string marksLabel(std::int64_t marks) {
    std::string text = std::to_string(marks) + " mk";
    return marks > 0 ? "+" + text : text;
}

// The money after each hand as a line over its frame, from top down, with the zero line and
// the highest and lowest amounts beside the axis, and the hands under it.
void drawMoneyChart(const std::vector<std::int64_t>& money, int top) {
    std::int64_t lo = std::min<std::int64_t>(0, *std::min_element(money.begin(), money.end()));
    std::int64_t hi = std::max<std::int64_t>(0, *std::max_element(money.begin(), money.end()));
    if (hi == lo) hi = lo + 1;
    int bottom = top + chartHeight, n = static_cast<int>(money.size());
    auto yOf = [&](std::int64_t v) { return bottom - static_cast<int>((v - lo) * chartHeight / (hi - lo)); };
    auto xOf = [&](int i) { return n == 1 ? chartLeft : chartLeft + i * (chartRight - chartLeft) / (n - 1); };
    setcolor(8);
    line(chartLeft, top, chartLeft, bottom);
    line(chartLeft, bottom, chartRight, bottom);
    line(chartLeft, yOf(0), chartRight, yOf(0));
    writeRight(chartLeft - 6, yOf(hi) - 4, marksLabel(hi));
    writeRight(chartLeft - 6, yOf(lo) - 4, marksLabel(lo));
    if (yOf(0) - yOf(hi) >= 12 && yOf(lo) - yOf(0) >= 12) writeRight(chartLeft - 6, yOf(0) - 4, "0");
    outtextxy(chartLeft, bottom + 6, "1");
    writeRight(chartRight, bottom + 6, std::to_string(n));
    setcolor(1);
    for (int i = 1; i < n; ++i) line(xOf(i - 1), yOf(money[i - 1]), xOf(i), yOf(money[i]));
    if (n == 1) putpixel(xOf(0), yOf(money[0]), 1);
}

// The statistics of the current folder's history, or the line that says it cannot be read.
Report historyReport() {
    HistoryStats stats;
    std::string where;
    if (!readHistoryFile(stats, where)) return unreadableReport(where);
    return statsReport(stats, where, 0);
}

void showStatsPage(const StatsPage& page, const Report& report, int number, int count) {
    startScreen("TILASTOT", 222);
    int y = drawLines(page.lines, textTop, pageStep);
    if (page.chart) drawMoneyChart(report.money, y + pageStep);
    std::string footer = "Paina n\x84pp\x84int\x84 tai hiirt\x84";
    if (count > 1) footer = "Sivu " + std::to_string(number) + "/" + std::to_string(count) + ": " + footer;
    drawFooter(footer.c_str());
}

}  // namespace

void showStrategyScreen(std::int16_t bet, const std::int16_t* dealt) {
    saveScreen();
    drawStrategy(bet, dealt);
    takeClosingInput();
    restoreScreen();
}

void showStatisticsScreen() {
    saveScreen();
    Report report = historyReport();
    std::vector<StatsPage> pages = statsPages(report);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        showStatsPage(pages[i], report, static_cast<int>(i + 1), static_cast<int>(pages.size()));
        takeClosingInput();
    }
    restoreScreen();
}
