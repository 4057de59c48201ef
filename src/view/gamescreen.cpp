// The game screen: the table, the top bar with the money panels and the bet emblem, the
// banner, the twelve bevelled buttons, the press animation, the money figures and the
// message line.
#include "view/gamescreen.h"

#include "game/state.h"
#include "input/input.h"
#include "platform/platform.h"
#include "view/amount.h"
#include "view/paytable.h"
#include "view/tables/buttons.h"
#include "view/tables/topbar.h"

using namespace platform;

namespace {

constexpr int shadowColour = 8;  // the dark side of a bevel and the colour of the labels

// Letter-spaced like the name, words two spaces apart; stroked fonts have no "ä" or "ö".
constexpr const char* bannerText =
    "K U L T A K U N I N G A S  v 1 . 1    V a p a a  p e l i  l e i k k i r a h a l l a";

// The eight bevel lines of a button, the first four in topLeft, the last four in bottomRight.
void drawBevel(const ButtonRow& b, int topLeft, int bottomRight) {
    for (int i = 0; i < bevelLineCount; ++i) {
        const BevelLine& l = bevelLines[i];
        setcolor(i < bevelLineCount / 2 ? topLeft : bottomRight);
        line(b.x + l.dx1, b.y + l.dy1, b.x + l.dx2, b.y + l.dy2);
    }
}

// Entries 13, 12 and 1 for this screen; only the low six bits show: 55, 52 and 0 (black).
void setGameScreenPalette() {
    setpalette(13, 55);
    setpalette(12, 116);
    setpalette(1, 64);
}

// The strip behind the buttons, the grey top bar and the yellow ellipse of the bet emblem.
void drawTableAndTopBar() {
    setfillstyle(SOLID_FILL, 6);
    bar(0, 388, 639, 480);
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, 639, 50);
    setfillstyle(SOLID_FILL, 14);
    fillellipse(380, 25, 16, 20);
}

// Every button's face with its raised bevel as the screen is drawn.
void drawButtons() {
    for (const ButtonRow& b : buttonTable) {
        setfillstyle(SOLID_FILL, b.face);
        bar(b.x, b.y, b.x + 73, b.y + 30);
        drawBevel(b, b.bevel, shadowColour);
    }
}

// The nested bars of the two money panels, each bar left then right.
void drawMoneyPanels() {
    for (const FrameBar& f : frameBars) {
        setfillstyle(SOLID_FILL, f.colour);
        bar(f.x1 + 92, f.y1, f.x2 + 91, f.y2);
        bar(f.x1 + 420, f.y1, f.x2 + 440, f.y2);
    }
}

// The fifteen button labels in the 8 x 8 font.
void drawButtonLabels() {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(shadowColour);
    for (const ButtonLabel& l : buttonLabels) outtextxy(l.x, l.y, l.text);
}

// The header words of the money panels and the bet emblem, in colour 1.
void drawTopBarTexts() {
    setcolor(1);
    for (const TopBarText& t : topBarTexts) {
        settextstyle(SMALL_FONT, HORIZ_DIR, t.size);
        outtextxy(t.x, t.y, t.text);
    }
}

// One amount, right edge at x, white over a black copy one pixel right and down.
void drawFigure(int x, int value) {
    const AmountText text = amountText(value);
    setcolor(1);
    outtextxy(x + 1, 15, text.digits);
    setcolor(15);
    outtextxy(x, 14, text.digits);
}

}  // namespace

void drawGameScreen() {
    setGameScreenPalette();
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(shadowColour);
    setbkcolor(3);  // entry 0, the cleared screen included, shows the table colour
    drawTableAndTopBar();
    settextstyle(SMALL_FONT, HORIZ_DIR, 3);
    setcolor(shadowColour);
    outtextxy(2, 51, bannerText);
    drawButtons();
    drawMoneyPanels();
    drawButtonLabels();
    drawTopBarTexts();
    drawHandLabels();
}

void pressButton(ButtonId id) {
    if (id < 1 || id > buttonCount) return;
    const ButtonRow& b = buttonTable[id - 1];
    drawBevel(b, shadowColour, b.press);
    delay(300);
    // Held by the left button alone; each read is a paced poll, as in every other wait.
    if (mouseEnabled)
        while (mouseButtons == 1) readMouseState();
    drawBevel(b, b.press, shadowColour);
}

void drawMoney() {
    setfillstyle(SOLID_FILL, 9);
    bar(creditsWipe.left, creditsWipe.top, creditsWipe.right, creditsWipe.bottom);
    bar(winningsWipe.left, winningsWipe.top, winningsWipe.right, winningsWipe.bottom);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    drawFigure(226, credits);
    drawFigure(575, winnings);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

void clearMessageLine() {
    setfillstyle(SOLID_FILL, 3);
    bar(0, 355, 640, 385);
}
