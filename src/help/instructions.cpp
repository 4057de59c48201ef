// The instructions viewer: POKER.HLP on a grey screen, one file line per screen line.
#include <cstring>

#include "help/help.h"
#include "input/input.h"
#include "shell/title.h"

using namespace platform;

namespace {

constexpr const char* helpFileName = "POKER.HLP";
constexpr const char* missingMessage = "POKER.HLP tiedostoa ei l\x94ydy";
constexpr int pieceLength = 149;  // characters of a file line shown on one screen line

// Waits for a key or any mouse button; the key stays unread for the main menu.
void waitForKeyOrMouse() {
    showMouse();
    for (;;) {
        readMouseState();
        if (mouseButtons != 0 || kbhit()) break;
    }
    hideMouse();
}

}  // namespace

void writeTriplex(int x, int y, const char* text, int shadow, int colour) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    setcolor(shadow);
    outtextxy(x + 2, y + 2, text);
    setcolor(colour);
    outtextxy(x, y, text);
}

void listInstructions(DosFile* file) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(8);
    setfillstyle(SOLID_FILL, 7);
    char line[pieceLength + 1];
    // Lines below the screen would draw nothing, so reading stops there: a huge file
    // would otherwise only keep the player waiting.
    for (int y = 35 + 14; y < SCREEN_H && dosGets(line, sizeof line, file); y += 14) {
        std::size_t n = std::strlen(line);
        // The font's glyph for the line feed would mark every line end.
        if (n > 0 && line[n - 1] == '\n') line[n - 1] = ' ';
        outtextxy(20, y, line);
        bar(600, y, 637, y + 14);  // paints over what a long line put right of x 599
    }
}

void showInstructions() {
    DosFile* file = dosOpen(helpFileName, "r");
    if (!file) {
        showStatus(missingMessage);
        delay(1111);
        showStatus("");
        return;
    }
    cleardevice();
    writeTriplex(228, 3, "PELIOHJE", 8, 4);
    setbkcolor(7);
    listInstructions(file);
    dosClose(file);
    writeTriplex(160, 440, "Press any KEY or MOUSE", 8, 2);
    waitForKeyOrMouse();
    drawTitleScreen();
}
