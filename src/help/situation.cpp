// The situation help: a small box over the game screen that says what can be done now.
#include "help/help.h"
#include "help/situation_texts.h"
#include "input/input.h"
#include "view/gamescreen.h"

using namespace platform;

namespace {

// A solid bar in colour, corners included.
void fillBar(int colour, int left, int top, int right, int bottom) {
    setfillstyle(SOLID_FILL, colour);
    bar(left, top, right, bottom);
}

// The shadow, the frame, the field, the heading, the footer and the six lines of situation.
void drawHelpBox(int situation) {
    fillBar(1, 157, 80, 370, 210);
    fillBar(4, 147, 70, 360, 200);
    fillBar(6, 150, 73, 357, 197);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(12);
    outtextxy(190, 85, "TILANNEOHJE :");
    outtextxy(170, 180, "Paina Esc tai hiirt\x84");
    setcolor(11);
    for (int i = 0; i < 6; ++i) outtextxy(154, 101 + 11 * i, situationHelpTexts[situation].lines[i]);
}

// Waits for a left click alone with the mouse on, or for Esc with it off; the other device
// and every other key or button do nothing.
void waitForClose() {
    if (mouseEnabled != 0) {
        showMouse();
        do readMouseState();
        while (mouseButtons != 1);
        hideMouse();
    } else {
        int code;
        do code = readKey();  // every other key is read and dropped
        while (code != keyEscape);
    }
}

}  // namespace

void showSituationHelp(std::int16_t situation) {
    settextjustify(LEFT_TEXT, TOP_TEXT);
    pressButton(helpButton);
    drawHelpBox(situation);
    setfillstyle(SOLID_FILL, 3);
    waitForClose();
    bar(147, 70, 370, 211);  // nothing else of the game screen lies here: bare table is right
}
