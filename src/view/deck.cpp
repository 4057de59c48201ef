// The deck picture and its saved copy, the card-back animations and the speaker sweeps.
#include "view/deck.h"

#include "game/random.h"
#include "game/state.h"
#include "platform/platform.h"
#include "view/tables/sweeps.h"

using namespace platform;

unsigned char* cardBackImage = nullptr;

namespace {

constexpr int tableColour = 3;  // every erase leaves the table colour

// One vertical dotted line every 5 pixels from x1 to x2, from y1 to y2, in colour.
void dottedColumns(int x1, int x2, int y1, int y2, int colour) {
    setlinestyle(DOTTED_LINE, 1, THICK_WIDTH);
    setcolor(colour);
    for (int x = x1; x <= x2; x += 5) line(x, y1, x, y2);
}

// The raised card with its red dotted field and the red panel in the middle.
void drawCardFrame(int x) {
    setfillstyle(SOLID_FILL, 8);
    bar(x, 70, x + 100, 200);
    setfillstyle(SOLID_FILL, 7);
    bar(x, 70, x + 98, 198);
    setfillstyle(SOLID_FILL, 9);
    bar(x + 2, 72, x + 98, 198);
    dottedColumns(x + 10, x + 90, 78, 192, 4);
    setfillstyle(SOLID_FILL, 1);
    bar(x + 20, 95, x + 80, 175);
    setfillstyle(SOLID_FILL, 7);
    bar(x + 21, 96, x + 80, 175);
    setfillstyle(SOLID_FILL, 4);
    bar(x + 21, 96, x + 79, 174);
    dottedColumns(x + 25, x + 75, 98, 170, 9);
}

// The club-shaped emblem of three yellow discs and a stem, a letter on each disc; leaves
// the line style solid and thin, as everything after it expects.
void drawEmblem(int x) {
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(10);
    setfillstyle(SOLID_FILL, 14);
    fillellipse(x + 54, 128, 8, 8);
    fillellipse(x + 57, 143, 8, 8);
    fillellipse(x + 42, 137, 8, 8);
    sector(x + 51, 136, 242, 256, 27, 22);
    setcolor(8);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    outtextxy(x + 51, 120, "X");
    outtextxy(x + 55, 135, "Y");
    outtextxy(x + 39, 129, "Z");
}

// A card-sized patch of table colour with its top left at (x, y).
void eraseCard(int x, int y) {
    setfillstyle(SOLID_FILL, tableColour);
    bar(x, y, x + 100, y + 130);
}

// The saved card back with its top left at (x, y).
void putCardBack(int x, int y) { putimage(x, y, cardBackImage, COPY_PUT); }

// Sounds f, then f / divisor truncated, while f is above the end; then silence.
void playSweep(const Sweep& s) {
    int f = s.startHz;
    while (f > s.endHz) {
        sound(f);
        delay(s.msPerTone);
        f = static_cast<int>(f / s.divisor);
    }
    nosound();
}

}  // namespace

void keepCardBack() {
    // The one allocation of the program; a second run in the same process reuses it.
    if (cardBackImage == nullptr) cardBackImage = new unsigned char[imagesize(40, 70, 140, 200)];
    getimage(40, 70, 140, 200, cardBackImage);
}

void drawDeck(int x) {
    drawCardFrame(x);
    drawEmblem(x);
}

void animateShuffle() {
    setfillstyle(SOLID_FILL, tableColour);
    int flashes = randomUpTo(17);
    for (int i = 0; i < flashes; ++i) {
        putCardBack(29 + randomUpTo(90), 70);  // the x is drawn before the tone
        sound(19 + randomUpTo(250));
        delay(3);
        nosound();
    }
    bar(120, 70, 221, 200);
    putCardBack(30, 70);
}

void animateDeal(int index) {
    int x = 30 + 120 * index;
    eraseCard(30, 70);
    for (int y = 70; y <= 220; y += 75) {
        putCardBack(x, y);
        if (y == 70) delay(40);
        delay(4);
        eraseCard(x, y);
    }
}

void animateCollect() {
    if (credits + bet == 20) return;  // the first hand of a game: the table is still empty
    if (getpixel(34, 222) != tableColour) {
        for (int p = 0; p < 5; ++p) putCardBack(30 + 120 * p, 220);
        delay(10);
        eraseCard(30, 220);
        eraseCard(510, 220);
        delay(25);
        eraseCard(150, 220);
        eraseCard(390, 220);
    }
    putCardBack(270, 220);
    delay(25);
    eraseCard(270, 220);
    putCardBack(150, 140);
    delay(15);
    putimage(150, 140, cardBackImage, XOR_PUT);  // leaves index 0, which shows as table
}

void playCardSound() { playSweep(cardSweep); }

void playBetSound() { playSweep(betSweep); }

void playCountSound() { playSweep(countSweep); }

void playLostSound() { playSweep(lostSweep); }
