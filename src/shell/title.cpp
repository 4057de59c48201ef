// The title screen, the main menu's pick, the mouse switch and the status line.
#include "shell/title.h"

#include "input/input.h"
#include "platform/platform.h"
#include "reportview/reportview.h"
#include "view/deck.h"

using namespace platform;

std::int16_t menuChoice = 1;
bool menuShown = false;

namespace {

// One text of the title screen: where it stands, in which stroked font, size and colour.
struct TitleItem {
    std::int16_t colour, font, size, x, y;
    char text[20];  // at most 19 characters; the stroked font has no "ä" or "ö"
};

constexpr int titleCount = 13;
// clang-format off
constexpr TitleItem titleItems[titleCount] = {
    // colour font size x    y   text
    { 2, 1, 7, 160,  60, "Kultakuningas"},
    { 2, 1, 2, 340, 130, "v. 1.1"},
    {13, 1, 3, 170, 170, "c Vapaa peli"},      // the "c" stands in the two circles, a copyright sign
    {13, 1, 3, 342, 170, "kopioi ja jaa"},
    {13, 1, 3, 552, 170, "nauti"},
    {13, 1, 3, 206, 200, "Leikkirahaa,"},
    {13, 1, 3, 419, 200, "ei oikeaa rahaa"},
    {12, 1, 4, 170, 268, "Aloita peli"},       // menu item 0
    {12, 1, 4, 170, 298, "Hiiri"},
    {12, 1, 4, 170, 328, "Peliohjeet"},
    {12, 1, 4, 170, 358, "Tallenna tilanne"},
    {12, 1, 4, 170, 388, "Jatka vanhasta"},
    {12, 1, 4, 170, 418, "Lopeta"},            // menu item 5
};
// clang-format on

constexpr std::int16_t itemCount = menuItemCount;
constexpr const char* prompt = "Valitse V\x84lily\x94nnill\x84 ja Enterill\x84";
constexpr const char* noMouseMessage = "Hiirt\x84 ei l\x94ydy";

std::int16_t litItem = 1;  // the item whose face is yellow; differs from menuChoice only at 6

// Fills the face of menu item k in colour.
void paintFace(int k, int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(116, 278 + 30 * k, 152, 297 + 30 * k);
}

// Moves the yellow face from the lit item to item k.
void lightItem(int k) {
    paintFace(litItem, 7);
    litItem = static_cast<std::int16_t>(k);
    paintFace(litItem, 14);
}

// Writes text in colour at (x, y) over a dark grey shadow 2 pixels right and down.
void writeShadowed(int x, int y, const char* text, int colour) {
    setcolor(8);
    outtextxy(x + 2, y + 2, text);
    setcolor(colour);
    outtextxy(x, y, text);
}

// The 13 title texts, each over its shadow, in its font, size and colour.
void drawTitleTexts() {
    for (const TitleItem& t : titleItems) {
        settextstyle(t.font, HORIZ_DIR, t.size);
        writeShadowed(t.x, t.y, t.text, t.colour);
    }
}

// Each menu button: a white top-left edge, a dark grey bottom-right edge, a grey face.
void drawMenuButtons() {
    for (int k = 0; k < itemCount; ++k) {
        setfillstyle(SOLID_FILL, 15);
        bar(114, 276 + 30 * k, 154, 299 + 30 * k);
        setfillstyle(SOLID_FILL, 8);
        bar(116, 278 + 30 * k, 154, 299 + 30 * k);
        paintFace(k, 7);
    }
}

// Draws the mouse label for the present mode by inverting mouseEnabled and switching it back.
void drawMouseLabel() {
    hideMouse();
    if (mouseEnabled != 0) {
        mouseEnabled = 0;
        hideMouse();
    } else {
        mouseEnabled = 1;
        showMouse();
    }
    toggleMouse();
    showMouse();
}

// Says that no mouse answered at start-up, then brings the prompt back; input stays on keys.
void refuseMouse() {
    showStatus(noMouseMessage);
    delay(1111);
    showStatus("");
}

// The statistics over the title; the menu is not shown meanwhile.
void showMenuStatistics() {
    menuShown = false;
    showStatisticsScreen();
    menuShown = true;
}

// Space moves the yellow face to the next item, Enter ends the pick, F4 shows the statistics
// and comes back; other keys are dropped.
void pickWithKeys() {
    // After a missed click the keys go on from the lit item.
    if (menuChoice >= itemCount) menuChoice = litItem;
    int code;
    do {
        code = readKey();
        if (code == keySpace) {
            menuChoice = static_cast<std::int16_t>((menuChoice + 1) % itemCount);
            lightItem(menuChoice);
        } else if (code == keyF4) {
            showMenuStatistics();
        }
    } while (code != keyEnter);
}

// Waits for a press in the buttons' column and picks the item whose band holds it, if any;
// it does not wait for the release.
void pickWithMouse() {
    menuChoice = itemCount;  // a press beside every band picks nothing
    showMouse();
    do {
        readMouseState();
        if (mouseButtons == 0 && takeFunctionKey() == keyF4) showMenuStatistics();
    } while (mouseButtons == 0 || mouseX < 115 || mouseX > 153);
    hideMouse();
    std::int16_t k = menuItemAt(mouseX, mouseY);
    if (k >= 0) {
        menuChoice = k;
        lightItem(k);
    }
}

}  // namespace

void resetTitleState() {
    menuChoice = 1;
    litItem = 1;
}

void drawTitleScreen() {
    setpalette(2, 50);
    setpalette(13, 63);
    cleardevice();
    setbkcolor(6);
    drawDeck(40);
    setcolor(1);
    circle(176, 189, 9);
    setcolor(13);
    circle(175, 188, 9);
    drawTitleTexts();
    drawMenuButtons();
    if (menuChoice < itemCount) litItem = menuChoice;
    paintFace(litItem, 14);
    drawMouseLabel();
}

std::int16_t chooseMenuItem() {
    menuShown = true;
    if (mouseEnabled != 0) pickWithMouse();
    else pickWithKeys();
    menuShown = false;
    return menuChoice;
}

std::int16_t menuItemAt(std::int16_t x, std::int16_t y) {
    if (x < 115 || x > 153) return -1;
    for (int k = 0; k < itemCount; ++k)
        if (y > 277 + 30 * k && y < 301 + 30 * k) return static_cast<std::int16_t>(k);
    return -1;
}

void menuItemPoint(int k, std::int16_t& x, std::int16_t& y) {
    x = 134;
    y = static_cast<std::int16_t>(289 + 30 * k);
}

const char* menuItemText(int k) { return k >= 0 && k < itemCount ? titleItems[7 + k].text : ""; }

std::int16_t litMenuItem() { return menuChoice < itemCount ? menuChoice : litItem; }

void toggleMouse() {
    delay(100);
    if (mouseEnabled == 0 && mouseDriverButtons == 0) {
        refuseMouse();
        return;
    }
    setcolor(8);
    setfillstyle(SOLID_FILL, 6);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    bar(265, 306, 340, 330);
    if (mouseEnabled != 0) {
        hideMouse();
        mouseEnabled = 0;
        writeShadowed(270, 300, "ON", 12);
        showStatus("");
    } else {
        showMouse();
        mouseEnabled = 1;
        writeShadowed(270, 300, "OFF", 12);
        setfillstyle(SOLID_FILL, 6);
        bar(115, 255, 390, 267);
    }
}

void switchInputDevice() {
    std::int16_t before = mouseEnabled;
    toggleMouse();
    if (mouseEnabled == before) return;
    // What the leaving device left unread acts on nothing: keys typed while the mouse was on,
    // or a click made while the keys drove the menu, however close to the switch it came.
    if (mouseEnabled != 0) clearMousePresses();
    else flushKeyboard();
}

void showStatus(const char* text) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setfillstyle(SOLID_FILL, 6);
    setcolor(14);
    bar(115, 255, 390, 267);
    outtextxy(115, 255, text[0] == '\0' ? prompt : text);
}
