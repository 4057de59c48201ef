// The web host's input: the page's script passes the browser's events in through kk_key, kk_text and
// kk_pointer (a tap is a left click), and they go to the keyboard buffer and the mouse latch
// that the window shares (inputqueue.h).
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "platform/host.h"
#include "platform/inputqueue.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"

namespace platform {
namespace {

using webhost::nowNs;
using webhost::Ns;
using webhost::Sleep;

void moveMouse(int x, int y) {
    webhost::canvasToScreen(x, y);
    inputqueue::moved(x, y);
}

}  // namespace

namespace webhost {

bool inputPending(Sleep kind) {
    return inputqueue::keysWaiting() || (kind == Sleep::Mouse && inputqueue::pressWaiting());
}

}  // namespace webhost

namespace host {

int peekKey() {
    inputqueue::keyLookedFor();
    webhost::pacePoll(Sleep::Poll);
    return inputqueue::firstKey();
}

int peekKeyNow() {
    inputqueue::keyLookedFor();
    return inputqueue::firstKey();
}

int takeKey() {
    inputqueue::keyLookedFor();
    if (!webhost::canvasOpen()) {
        consoleWaitKey();  // no canvas: the page's console stands in
        return 13;
    }
    int code;
    Ns arrived;
    while (!inputqueue::takeKey(code, arrived)) webhost::sleep(-1, Sleep::Key);
    return code;
}

bool mousePresent() { return webhost::canvasOpen(); }

// the page's script hands each event in as it comes, so everything queued came before this moment.
void dropTypedKeys() { inputqueue::dropKeys(); }
void dropMousePress() { inputqueue::dropPress(); }

void readMouse(int& x, int& y, int& buttons) {
    Ns start = nowNs();
    webhost::pacePoll(Sleep::Mouse);
    inputqueue::readMouse(start, x, y, buttons);
}

}  // namespace host
}  // namespace platform

// ---- called by the page's script ----
extern "C" {

// Where the page's script writes a key's name or typed text, as UTF-8, for the calls below.
EMSCRIPTEN_KEEPALIVE char* kk_text_buffer() {
    static char buffer[256];
    return buffer;
}

// A key press by its KeyboardEvent.key and modifier bits (web_keys.h). Returns 0 for a key
// the page leaves to the browser, 1 for one the game took (its default action is prevented),
// 2 for the full-screen toggle, which the page's script carries out within the key's event.
EMSCRIPTEN_KEEPALIVE int kk_key(const char* key, int mods) {
    using namespace platform;
    if (webkeys::isFullscreenToggle(key, mods)) return 2;
    std::vector<int> codes = webkeys::dosCodes(key, mods);
    if (codes.empty()) return 0;
    inputqueue::typed(codes, nowNs());
    // F5 and F12 still reload and open the developer tools.
    return std::strcmp(key, "F5") == 0 || std::strcmp(key, "F12") == 0 ? 0 : 1;
}

// Text from an on-screen keyboard, each character a key.
EMSCRIPTEN_KEEPALIVE void kk_text(const char* utf8) {
    using namespace platform;
    for (int code : typedTextCodes(utf8)) inputqueue::typed({code}, webhost::nowNs());
}

// A pointer event at a canvas position in backing pixels: kind 0 moves, 1 presses and 2
// releases the buttons of mask (1 left, 2 right, 4 middle).
EMSCRIPTEN_KEEPALIVE void kk_pointer(int kind, int x, int y, int mask) {
    using namespace platform;
    moveMouse(x, y);
    if (kind == 1) inputqueue::pressed(mask, webhost::nowNs());
    else if (kind == 2) inputqueue::released(mask);
}

// Whether input waits unread for a wait of this kind (the numbers of webhost::Sleep).
EMSCRIPTEN_KEEPALIVE int kk_input_pending(int kind) {
    return platform::webhost::inputPending(static_cast<platform::webhost::Sleep>(kind)) ? 1 : 0;
}

}  // extern "C"
