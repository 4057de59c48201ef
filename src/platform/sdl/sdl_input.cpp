// The SDL host's input: window events, and the keys and the mouse handed to the keyboard
// buffer and the mouse latch that the hosts share (inputqueue.h).
#include <vector>

#include "platform/host.h"
#include "platform/inputqueue.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_keys.h"

namespace platform {
namespace {

using sdlhost::nowNs;
using sdlhost::Ns;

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
    inputqueue::moved(x, y);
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
            inputqueue::pressed(buttonBit(e.button.button), nowNs());
            return;
        case SDL_MOUSEBUTTONUP:
            moveMouse(e.button.x, e.button.y);
            inputqueue::released(buttonBit(e.button.button));
            return;
        default: break;
    }
    if (sdlkeys::isFullscreenToggle(e)) {
        toggleFullscreen();
        return;
    }
    inputqueue::typed(sdlkeys::dosCodes(e), nowNs());
}

void pumpEvents() {
    if (!windowOpen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

}  // namespace sdlhost

namespace host {

int peekKey() {
    inputqueue::keyLookedFor();
    sdlhost::pacePoll();
    return inputqueue::firstKey();
}

int peekKeyNow() {
    inputqueue::keyLookedFor();
    return inputqueue::firstKey();
}

int takeKey() {
    inputqueue::keyLookedFor();
    if (!sdlhost::windowOpen()) {
        consoleWaitKey();  // no window to type into: the terminal stands in
        return 13;
    }
    while (true) {
        sdlhost::serviceDisplay(0);
        int code;
        Ns arrived;
        if (inputqueue::takeKey(code, arrived)) {
            sdlhost::keyTaken(arrived);
            return code;
        }
        sdlhost::waitForEvent();
    }
}

bool mousePresent() { return sdlhost::windowOpen(); }

// The events already queued came before this moment: they are taken in first, then dropped.
void dropTypedKeys() {
    sdlhost::pumpEvents();
    inputqueue::dropKeys();
}

void dropMousePress() {
    sdlhost::pumpEvents();
    inputqueue::dropPress();
}

void readMouse(int& x, int& y, int& buttons) {
    Ns start = nowNs();
    sdlhost::pacePoll();
    inputqueue::readMouse(start, x, y, buttons);
}

}  // namespace host
}  // namespace platform
