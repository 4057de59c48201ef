// The web host's input: the typed keys as a PC keyboard buffer keeps them, and the mouse (a
// tap is a left click) with the latch that keeps a quick click for the next read, as in the
// window (sdl_input.cpp). page.js passes the browser's events in through kk_key, kk_text and
// kk_pointer.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "platform/host.h"
#include "platform/pacing.h"
#include "platform/platform.h"
#include "platform/web/web_host.h"
#include "platform/web/web_keys.h"

namespace platform {
namespace {

using webhost::nowNs;
using webhost::Ns;
using webhost::Sleep;

struct QueuedKey {
    int code;
    Ns arrivedNs;
    bool secondCode;  // the scan code after the 0 of a key without a character
};

std::deque<QueuedKey> keys;
int mouseX = 0, mouseY = 0, mouseHeld = 0, mouseLatched = 0;
Ns mouseLatchedAtNs = 0;   // when the latched press arrived
Ns mouseOnlySinceNs = -1;  // the first mouse read since the program last looked for a key

int keysQueued() {
    return static_cast<int>(
        std::count_if(keys.begin(), keys.end(), [](const QueuedKey& k) { return !k.secondCode; }));
}

// Keeps the codes of one typed key, unless the buffer is full: then the key is lost whole.
void queueKey(const std::vector<int>& codes) {
    if (codes.empty() || keysQueued() >= host::keyBufferKeys) return;
    Ns now = nowNs();
    for (std::size_t i = 0; i < codes.size(); ++i) keys.push_back({codes[i], now, i > 0});
}

void moveMouse(int x, int y) {
    webhost::canvasToScreen(x, y);
    mouseX = x;
    mouseY = y;
}

}  // namespace

namespace webhost {

InputMark inputMark() { return {static_cast<unsigned long>(keys.size()), mouseHeld, mouseLatched}; }

bool inputSince(const InputMark& m) {
    return keys.size() != m.keys || mouseHeld != m.held || mouseLatched != m.latched;
}

bool inputPending(Sleep kind) { return !keys.empty() || (kind == Sleep::Mouse && mouseLatched != 0); }

}  // namespace webhost

namespace host {

int peekKey() {
    mouseOnlySinceNs = -1;
    webhost::pacePoll(Sleep::Poll);
    return keys.empty() ? -1 : keys.front().code;
}

int takeKey() {
    mouseOnlySinceNs = -1;
    if (!webhost::canvasOpen()) {
        consoleWaitKey();  // no canvas: the page's console stands in
        return 13;
    }
    while (keys.empty()) webhost::sleep(-1, Sleep::Key);
    QueuedKey key = keys.front();
    keys.pop_front();
    return key.code;
}

bool mousePresent() { return webhost::canvasOpen(); }

// page.js hands each event in as it comes, so everything queued came before this moment.
void dropTypedKeys() { keys.clear(); }
void dropMousePress() { mouseLatched = 0; }

void readMouse(int& x, int& y, int& buttons) {
    Ns start = nowNs();
    webhost::pacePoll(Sleep::Mouse);
    // A press from before this read counts only while young: a click made while the program
    // waited for something else must not choose anything later.
    if (mouseLatched && start - mouseLatchedAtNs > staleInputNs) mouseLatched = 0;
    if (mouseOnlySinceNs < 0) mouseOnlySinceNs = start;
    if (start - mouseOnlySinceNs > staleInputNs) keys.clear();
    x = mouseX;
    y = mouseY;
    buttons = mouseHeld | mouseLatched;  // a click between two reads still counts, once
    mouseLatched = 0;
}

}  // namespace host
}  // namespace platform

// ---- called by page.js ----
extern "C" {

// Where page.js writes a key's name or typed text, as UTF-8, for the calls below.
EMSCRIPTEN_KEEPALIVE char* kk_text_buffer() {
    static char buffer[256];
    return buffer;
}

// A key press by its KeyboardEvent.key and modifier bits (web_keys.h). Returns 0 for a key
// the page leaves to the browser, 1 for one the game took (its default action is prevented),
// 2 for the full-screen toggle, which page.js carries out within the key's event.
EMSCRIPTEN_KEEPALIVE int kk_key(const char* key, int mods) {
    using namespace platform;
    if (webkeys::isFullscreenToggle(key, mods)) return 2;
    std::vector<int> codes = webkeys::dosCodes(key, mods);
    if (codes.empty()) return 0;
    queueKey(codes);
    // F5 and F12 still reload and open the developer tools.
    return std::strcmp(key, "F5") == 0 || std::strcmp(key, "F12") == 0 ? 0 : 1;
}

// Text from an on-screen keyboard, each character a key.
EMSCRIPTEN_KEEPALIVE void kk_text(const char* utf8) {
    for (int code : platform::webkeys::textCodes(utf8)) platform::queueKey({code});
}

// A pointer event at a canvas position in backing pixels: kind 0 moves, 1 presses and 2
// releases the buttons of mask (1 left, 2 right, 4 middle).
EMSCRIPTEN_KEEPALIVE void kk_pointer(int kind, int x, int y, int mask) {
    using namespace platform;
    moveMouse(x, y);
    if (kind == 1) {
        mouseHeld |= mask;
        mouseLatched |= mask;
        mouseLatchedAtNs = nowNs();
    } else if (kind == 2) {
        mouseHeld &= ~mask;
    }
}

// Whether input waits unread for a wait of this kind (the numbers of webhost::Sleep).
EMSCRIPTEN_KEEPALIVE int kk_input_pending(int kind) {
    return platform::webhost::inputPending(static_cast<platform::webhost::Sleep>(kind)) ? 1 : 0;
}

}  // extern "C"
