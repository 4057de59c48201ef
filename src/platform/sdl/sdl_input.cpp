// The SDL host's input: window events, the typed keys as a PC keyboard buffer keeps them,
// the mouse with the latch that keeps a quick click for the next read.
#include <algorithm>
#include <deque>
#include <vector>

#include "platform/host.h"
#include "platform/pacing.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_keys.h"

namespace platform {
namespace {

using sdlhost::nowNs;
using sdlhost::Ns;

struct QueuedKey {
    int code;
    Ns arrivedNs;
    bool secondCode;  // the scan code after the 0 of a key without a character
};

std::deque<QueuedKey> keys;
int mouseX = 0, mouseY = 0, mouseHeld = 0, mouseLatched = 0;
Ns mouseLatchedAtNs = 0;   // when the latched press arrived
Ns mouseOnlySinceNs = -1;  // the first mouse read since the program last looked for a key

int buttonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

void moveMouse(int x, int y) {
    sdlhost::windowToScreen(x, y);
    mouseX = x;
    mouseY = y;
}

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

void handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: host::exitProgram(0);
        case SDL_WINDOWEVENT_SIZE_CHANGED: sdlhost::windowResized(e.data1, e.data2); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: sdlhost::repaintAll(); break;
        default: break;
    }
}

}  // namespace

namespace sdlhost {

void handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: host::exitProgram(0);
        case SDL_WINDOWEVENT: handleWindowEvent(e.window); return;
        case SDL_MOUSEMOTION: moveMouse(e.motion.x, e.motion.y); return;
        case SDL_MOUSEBUTTONDOWN:
            moveMouse(e.button.x, e.button.y);
            mouseHeld |= buttonBit(e.button.button);
            mouseLatched |= buttonBit(e.button.button);
            mouseLatchedAtNs = nowNs();
            return;
        case SDL_MOUSEBUTTONUP:
            moveMouse(e.button.x, e.button.y);
            mouseHeld &= ~buttonBit(e.button.button);
            return;
        default: break;
    }
    if (sdlkeys::isFullscreenToggle(e)) {
        toggleFullscreen();
        return;
    }
    queueKey(sdlkeys::dosCodes(e));
}

void pumpEvents() {
    if (!windowOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

InputMark inputMark() { return {static_cast<unsigned long>(keys.size()), mouseHeld, mouseLatched}; }

bool inputSince(const InputMark& m) {
    return keys.size() != m.keys || mouseHeld != m.held || mouseLatched != m.latched;
}

}  // namespace sdlhost

namespace host {

int peekKey() {
    mouseOnlySinceNs = -1;
    sdlhost::pacePoll();
    return keys.empty() ? -1 : keys.front().code;
}

int takeKey() {
    mouseOnlySinceNs = -1;
    if (!sdlhost::windowOpen()) {
        consoleWaitKey();  // no window to type into: the terminal stands in
        return 13;
    }
    while (true) {
        sdlhost::serviceDisplay(0);
        if (!keys.empty()) {
            QueuedKey key = keys.front();
            keys.pop_front();
            sdlhost::keyTaken(key.arrivedNs);
            return key.code;
        }
        sdlhost::waitForEvent();
    }
}

bool mousePresent() { return sdlhost::windowOpen(); }

// The events already queued came before this moment: they are taken in first, then dropped.
void dropTypedKeys() {
    sdlhost::pumpEvents();
    keys.clear();
}

void dropMousePress() {
    sdlhost::pumpEvents();
    mouseLatched = 0;
}

void readMouse(int& x, int& y, int& buttons) {
    Ns start = nowNs();
    sdlhost::pacePoll();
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
