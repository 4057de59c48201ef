// The pay-table panel: the hand names and their amounts at the current bet, and the bet
// digit in the top bar's emblem.
#include "view/paytable.h"

#include "game/state.h"
#include "platform/platform.h"
#include "view/tables/paytable.h"

using namespace platform;

namespace {

constexpr int shadowColour = 5;  // black once the panel is up (entry 5 = 64)
constexpr int faceColour = 11;   // yellow once the panel is up (entry 11 = 54)
constexpr int tableColour = 3;
constexpr int fiveOfAKindRow = 7;

// The top of row r's shadow; its face text stands two pixels up and left.
int rowTop(int r) { return 196 - 19 * r; }

// The bet that picks the row set: a bet outside 1..5 gets the nearest one.
int tableBet() { return bet < 1 ? 1 : bet > betCount ? betCount : bet; }

// Where the wipe of row r's amount begins. The face starts at x 551, two pixels left of its
// shadow, so the wipe reaches there in the rows where a first digit can stand; elsewhere it
// stays at 553, where it keeps the shadow of the "A" that ends "KAKSI PARIA".
int amountWipeLeft(int r) {
    for (const auto& amounts : payValueTexts)
        if (amounts[r][0] != ' ') return 551;
    return 553;
}

// The bet digit in the emblem over its black copy; the wipe starts at the digit's top row.
void drawBetDigit(const char* digit) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 8);
    setfillstyle(SOLID_FILL, 14);
    bar(370, 14, 390, 33);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(1);
    outtextxy(382, 11, digit);
    setcolor(8);
    outtextxy(381, 10, digit);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

// The shadows of the amounts of rows 0..rows - 1, each over a wipe of the old one, and of
// row 7's name when it is drawn.
void drawAmountShadows(const char (*amounts)[4], int rows) {
    setcolor(shadowColour);
    setfillstyle(SOLID_FILL, tableColour);
    for (int r = 0; r < rows; ++r) {
        bar(amountWipeLeft(r), rowTop(r) - 2, 600, rowTop(r) + 14);
        outtextxy(553, rowTop(r), amounts[r]);
        if (r == fiveOfAKindRow) outtextxy(380, rowTop(r), fiveOfAKindLabel);
    }
}

// The faces of the amounts of rows 0..rows - 1, and of row 7's name when it is drawn.
void drawAmountFaces(const char (*amounts)[4], int rows) {
    setcolor(faceColour);
    for (int r = 0; r < rows; ++r) {
        outtextxy(551, rowTop(r) - 2, amounts[r]);
        if (r == fiveOfAKindRow) outtextxy(378, rowTop(r) - 2, fiveOfAKindLabel);
    }
}

}  // namespace

void drawHandLabels() {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(shadowColour);
    for (int r = 0; r < handLabelCount; ++r) outtextxy(380, rowTop(r), handLabelTexts[r]);
    setcolor(faceColour);
    for (int r = 0; r < handLabelCount; ++r) outtextxy(378, rowTop(r) - 2, handLabelTexts[r]);
}

void drawPayTable() {
    // Everything in colours 5 and 11 is unseen against the table until the end, so the
    // panel changes at once; other items in these colours vanish for that moment too.
    setpalette(faceColour, tableColour);
    setpalette(shadowColour, tableColour);
    if (getpixel(381, 196) != faceColour) drawHandLabels();
    int b = tableBet();
    drawBetDigit(betDigitTexts[b - 1]);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setfillstyle(SOLID_FILL, tableColour);
    bar(378, 59, 644, 78);  // row 7, name and amount, whatever the bet
    int rows = b > 2 ? payRowCount : handLabelCount;
    drawAmountShadows(payValueTexts[b - 1], rows);
    drawAmountFaces(payValueTexts[b - 1], rows);
    setpalette(faceColour, 54);
    setpalette(shadowColour, 64);
}
