// Card faces: the grey card with its bevelled edges, the corner index, and the pips, a
// double-headed court figure or the joker inside the frame.
#include "view/cardface.h"

#include "platform/platform.h"
#include "view/tables/cardfaces.h"
#include "view/tables/figures.h"

using namespace platform;

namespace {

constexpr int jokerSuit = 4;
constexpr int figureBorder = 8;  // every figure line and every fill border
constexpr int bellRadius = 3;    // the joker's bells and eyes

// The outer edge lit from the top left and the inner frame sunken, over the grey card.
void drawCardBlank(int x, int y) {
    setfillstyle(SOLID_FILL, 7);
    bar(x, y, x + 100, y + 130);
    setcolor(15);
    line(x, y, x + 100, y);
    line(x, y, x, y + 130);
    setcolor(8);
    line(x + 100, y, x + 100, y + 130);
    line(x, y + 130, x + 100, y + 130);
    line(x + 19, y + 10, x + 83, y + 10);
    line(x + 19, y + 10, x + 19, y + 120);
    setcolor(15);
    line(x + 19, y + 120, x + 83, y + 120);
    line(x + 83, y + 10, x + 83, y + 120);
}

// The rank (the ten as "1" and "O") and the small suit symbol in the top left corner.
void drawCornerIndex(int x, int y, int suit, int rank) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    if (rank == 10) outtextxy(x, y, tenPrefix);
    outtextxy(x + 6, y, rankLetters[rank - 1]);
    drawSuitGlyph(suit, x + 4, y + 23);
}

// The pips of ranks ace to ten, upright, in the current colour.
void drawPips(int x, int y, int suit, int rank) {
    for (const Pip& p : pipLayouts[rank - 1].pips) {
        if (p.dx == 0) break;
        drawSuitGlyph(suit, x + p.dx, y + p.dy);
    }
}

// Draws the polyline that starts the block from the centre (cx, cy), turned by 180 degrees
// when turn is -1; returns the index after its (99, 99).
int drawFigurePolyline(const std::int16_t* block, int cx, int cy, int turn) {
    int at = 0;
    moveto(cx, cy);
    for (; block[at] != figureEnd; at += 2) lineto(cx + turn * block[at], cy - turn * block[at + 1]);
    return at + 2;
}

// Draws the segments from index at, each upright and turned; returns the index after the
// (99, 99) that ends them.
int drawFigureSegments(const std::int16_t* block, int at, int cx, int cy) {
    for (; block[at] != figureEnd; at += 4) {
        const std::int16_t* s = block + at;
        line(cx + s[0], cy - s[1], cx + s[2], cy - s[3]);
        line(cx - s[0], cy + s[1], cx - s[2], cy + s[3]);
    }
    return at + 2;
}

// The colour-8 lines of a figure block, both halves; returns the index after the segments.
int drawFigureLines(const std::int16_t* block, int cx, int cy) {
    setcolor(figureBorder);
    drawFigurePolyline(block, cx, cy, 1);
    int at = drawFigurePolyline(block, cx, cy, -1);
    return drawFigureSegments(block, at, cx, cy);
}

// Fills the region around (dx, dy) of the upper half and its turned twin in the lower half.
void fillBothHalves(int cx, int cy, int dx, int dy, int colour) {
    setfillstyle(SOLID_FILL, colour);
    floodfill(cx + dx, cy - dy, figureBorder);
    floodfill(cx - dx, cy + dy, figureBorder);
}

// The bells and eyes (six circle centres from index at), then the coloured fills.
void drawJokerCirclesAndFills(int at, int cx, int cy) {
    for (int i = 0; i < jokerCircleCount; ++i, at += 2) {
        circle(cx + jokerFigure[at], cy - jokerFigure[at + 1], bellRadius);
        circle(cx - jokerFigure[at], cy + jokerFigure[at + 1], bellRadius);
    }
    for (; jokerFigure[at] != figureEnd; at += 3)
        fillBothHalves(cx, cy, jokerFigure[at], jokerFigure[at + 1], jokerFigure[at + 2]);
}

// The pupils, filled in colour 1 inside colour-8 outlines.
void drawJokerPupils(int cx, int cy) {
    setfillstyle(SOLID_FILL, 1);
    fillellipse(cx - 3, cy - 31, 1, 2);
    fillellipse(cx + 3, cy - 31, 1, 2);
    fillellipse(cx - 3, cy + 31, 1, 2);
    fillellipse(cx + 3, cy + 31, 1, 2);
}

// "JOKER" written downwards along the left margin of the upper half, once.
void drawJokerWord(int cx, int cy) {
    setcolor(10);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 1);
    outtextxy(cx - 41, cy - 64, "J");
    outtextxy(cx - 44, cy - 50, "O");
    outtextxy(cx - 45, cy - 36, "K");
    outtextxy(cx - 45, cy - 22, "E");
    outtextxy(cx - 45, cy - 8, "R");
}

}  // namespace

void drawCardFace(std::int16_t position, std::int16_t suit, std::int16_t rank) {
    int x = 30 + 120 * position, y = 220;
    drawCardBlank(x, y);
    if (suit == jokerSuit) {
        drawJoker(x, y);
        return;
    }
    if (suit < 0 || suit > 3 || rank < 1 || rank > 13) return;  // no such card: the blank face
    int c = suit <= 1 ? 1 : 4;
    setcolor(c);
    drawCornerIndex(x, y, suit, rank);
    if (rank >= 11) drawFaceFigure(rank - 11, x, y, c);
    else drawPips(x, y, suit, rank);
}

void drawSuitGlyph(std::int16_t suit, std::int16_t x, std::int16_t y) {
    if (suit < 0 || suit > 3) return;
    for (const GlyphStroke& s : suitGlyphs[suit].strokes) line(x + s.dx, y + s.y1, x + s.dx, y + s.y2);
}

void drawFaceFigure(std::int16_t figure, std::int16_t x, std::int16_t y, std::int16_t colour) {
    if (figure < 0 || figure > 2) return;
    int cx = x + 50, cy = y + 65;
    drawFigureLines(faceFigures[figure], cx, cy);
    fillBothHalves(cx, cy, garmentSeed.dx, garmentSeed.dy, colour);
    // The queen's hood has no seed: it stays grey like the faces.
    if (figure != queenFigure) fillBothHalves(cx, cy, headgearSeed.dx, headgearSeed.dy, colour);
}

void drawJoker(std::int16_t x, std::int16_t y) {
    int cx = x + 50, cy = y + 65;
    int at = drawFigureLines(jokerFigure, cx, cy);
    drawJokerCirclesAndFills(at, cx, cy);
    drawJokerPupils(cx, cy);
    drawJokerWord(cx, cy);
}
