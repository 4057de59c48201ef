// The page's entry: the game in its folder of files in the browser's storage (the page's script mounts
// it before main runs), with the mouse on where the pointer is a finger, then the farewell; and
// the bits of the game's state that the page's controls and its pad of buttons show.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/doubleup.h"
#include "game/state.h"
#include "history/history.h"
#include "input/input.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "platform/host.h"
#include "platform/inputqueue.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "training/training.h"
#include "view/tables/buttons.h"

namespace {

// The data folder of the common code, $XDG_DATA_HOME/kultakuningas, is the IndexedDB folder
// that the page's script mounted: /data/kultakuningas.
constexpr char dataHome[] = "/data";
constexpr char folderHelp[] = "/data/kultakuningas/POKER.HLP";
constexpr char shippedHelp[] = "/kultakuningas/POKER.HLP";  // embedded in the script

EM_JS(int, pageCoarsePointer, (), { return KK.coarsePointer() ? 1 : 0; });

std::string fileText(const char* path) {
    std::string text;
    if (std::FILE* f = std::fopen(path, "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// The instructions of this build, in the folder unless they are there already; a player
// never edits them, so a new build's text replaces an older one.
void placeHelp() {
    std::string shipped = fileText(shippedHelp);
    if (shipped.empty() || fileText(folderHelp) == shipped) return;
    if (std::FILE* f = std::fopen(folderHelp, "wb")) {
        bool ok = std::fwrite(shipped.data(), 1, shipped.size(), f) == shipped.size();
        if (std::fclose(f) != 0 || !ok) std::remove(folderHelp);
    }
}

// The key that stands for each game-screen button, by ButtonId - 1.
constexpr int buttonKeys[buttonCount] = {keyHold1, keyHold1 + 1, keyHold1 + 2, keyHold1 + 3,
                                         keyHold5, keyDoubleUp,  keySmall,     keyBig,
                                         keyBet,   keyCollect,   keyDeal,      keyHelp};

// Bits of the buttons by ButtonId (bit id).
constexpr unsigned bitsOf(std::initializer_list<ButtonId> ids) {
    unsigned bits = 0;
    for (ButtonId id : ids) bits |= 1U << id;
    return bits;
}
constexpr unsigned holdBits = bitsOf({1, 2, 3, 4, 5});
constexpr unsigned beforeDealBits = bitsOf({betButton, collectButton, helpButton, dealButton});
// Any press ends the other waits of the game screen (the help box, GAME OVER).
constexpr unsigned allBits = ((1U << buttonCount) - 1) << 1;

void appendQuoted(std::string& json, const char* text) {
    json += '"';
    for (const char* p = text; *p; ++p) {
        if (*p == '"' || *p == '\\') json += '\\';
        json += *p;
    }
    json += '"';
}

// The words of button id: its labels in drawing order, leading spaces dropped.
void appendLabels(std::string& json, ButtonId id) {
    json += "[";
    bool first = true;
    for (const ButtonLabel& l : buttonLabels) {
        if (buttonAt(l.x, l.y) != id) continue;
        const char* text = l.text;
        while (*text == ' ') ++text;
        if (!first) json += ',';
        appendQuoted(json, text);
        first = false;
    }
    json += "]";
}

void appendButton(std::string& json, int i) {
    const ButtonRow& b = buttonTable[i];
    char row[160];
    std::snprintf(row, sizeof row,
                  R"({"id":%d,"x":%d,"y":%d,"w":74,"h":31,"face":%d,"ink":8,"key":%d,"labels":)", i + 1, b.x,
                  b.y, b.face, buttonKeys[i]);
    json += row;
    appendLabels(json, static_cast<ButtonId>(i + 1));
    json += "}";
}

void appendMenuItem(std::string& json, int k) {
    std::int16_t x, y;
    menuItemPoint(k, x, y);
    char row[64];
    std::snprintf(row, sizeof row, R"({"item":%d,"x":%d,"y":%d,"text":)", k, x, y);
    json += row;
    appendQuoted(json, menuItemText(k));
    json += "}";
}

}  // namespace

extern "C" {

// The game's buttons and the title's menu items as JSON, for the page's pad: each button's
// place and size on the screen, its face and text colours (palette entries), its key code and
// its words; each menu item's point of click and its words.
EMSCRIPTEN_KEEPALIVE const char* kk_buttons() {
    static std::string json;
    if (!json.empty()) return json.c_str();
    json = R"({"buttons":[)";
    for (int i = 0; i < buttonCount; ++i) {
        if (i) json += ',';
        appendButton(json, i);
    }
    // Where the cards stand above the hold buttons (src/game/cards.cpp): their top edge.
    json += R"(],"cardTop":220,"menu":[)";
    for (int k = 0; k < menuItemCount; ++k) {
        if (k) json += ',';
        appendMenuItem(json, k);
    }
    json += "]}";
    return json.c_str();
}

// The buttons that act in the game's present wait, as bits by ButtonId: none on the title,
// the wait before a deal's, hold selection's and the double-up's by their own rules, and all
// in any other wait, which any press ends.
EMSCRIPTEN_KEEPALIVE unsigned kk_acting_buttons() {
    if (menuShown) return 0;
    if (choosingHolds) return holdBits | bitsOf({helpButton}) | (heldCount != 0 ? bitsOf({dealButton}) : 0);
    if (waitingForInput) return beforeDealBits;
    if (choiceButtons != 0) return choiceButtons;
    return allBits;
}

// The lit item of the title's menu while it waits for a pick, else -1.
EMSCRIPTEN_KEEPALIVE int kk_menu_lit() { return menuShown ? litMenuItem() : -1; }

// 1 while the mouse drives the game.
EMSCRIPTEN_KEEPALIVE int kk_mouse_on() { return mouseEnabled ? 1 : 0; }

// With the mouse off, picks menu item k as its keys do (Spaces from the lit item, then Enter),
// so that a touch player is never shut out of the menu. 1 when the keys went in; nothing while
// the menu is not up, the mouse is on, or keys wait unread (the lit item would be stale).
EMSCRIPTEN_KEEPALIVE int kk_menu_pick(int k) {
    using namespace platform;
    if (!menuShown || mouseEnabled || k < 0 || k >= menuItemCount || inputqueue::keysWaiting()) return 0;
    webhost::Ns now = webhost::nowNs();
    for (int n = (k - litMenuItem() + menuItemCount) % menuItemCount; n > 0; --n)
        inputqueue::typed({keySpace}, now);
    inputqueue::typed({keyEnter}, now);
    return 1;
}

// A tap at canvas position (x, y) in backing pixels with the mouse off: picks the menu item
// whose button it hits, as kk_menu_pick. 1 when it picked one.
EMSCRIPTEN_KEEPALIVE int kk_menu_tap(int x, int y) {
    if (!menuShown || mouseEnabled) return 0;
    platform::webhost::canvasToScreen(x, y);
    return kk_menu_pick(menuItemAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
}

// 1 while training is on, for the page's control that switches it.
EMSCRIPTEN_KEEPALIVE int kk_training_mode() { return trainingMode ? 1 : 0; }

// 1 during hold selection, where the page's best-hold control acts.
EMSCRIPTEN_KEEPALIVE int kk_choosing_holds() { return choosingHolds ? 1 : 0; }

}  // extern "C"

int main() {
    setenv("XDG_DATA_HOME", dataHome, 1);
    placeHelp();
    platform::enterDataFolder();
    // A phone or a tablet has no keyboard to switch the mouse on with.
    if (pageCoarsePointer()) mouseEnabled = 1;
    startHistory();
    runProgram();
    platform::host::exitProgram(0);
}
