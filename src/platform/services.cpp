// The speaker, the clock, the random generator, the keyboard and the mouse driver: thin
// verbs over the host, with the DOS rules the game relies on.
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform {

namespace {
std::uint32_t randomState = 1;
int cursorCounter = -1;
bool mouseAnswered = false;
}  // namespace

void sound(unsigned hz) { host::speaker(hz); }
void nosound() { host::speaker(0); }
void delay(unsigned ms) { host::waitMs(ms); }
void workWhileWaiting(bool (*step)()) { host::workWhileWaiting(step); }

long time(long* t) {
    long now = host::wallSeconds();
    if (t) *t = now;
    return now;
}

// A linear congruential generator with fixed 32-bit arithmetic: the same numbers everywhere.
void srand(unsigned seed) { randomState = seed; }

int rand() {
    randomState = randomState * 1103515245u + 12345u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

int kbhit() { return graphicsActive() && host::peekKey() >= 0 ? 1 : 0; }
int kbpeek() { return graphicsActive() ? host::peekKeyNow() : -1; }

void flushKeyboard() {
    if (graphicsActive()) host::dropTypedKeys();
}

int getch() {
    if (!graphicsActive()) {
        host::consoleWaitKey();
        return 0;
    }
    return host::takeKey();
}

void resetMouseDriver() {
    cursorCounter = -1;
    mouseAnswered = false;
}

int16 resetMouse() {
    cursorCounter = -1;
    host::setPointerVisible(false);
    mouseAnswered = host::mousePresent();
    return mouseAnswered ? 3 : 0;
}

void showMouse() {
    if (cursorCounter != 0) ++cursorCounter;
    host::setPointerVisible(cursorCounter == 0);
}

void hideMouse() {
    --cursorCounter;
    host::setPointerVisible(false);
}

void readMouse(int16* x, int16* y, int16* buttons) {
    int mx = 0, my = 0, mb = 0;
    host::readMouse(mx, my, mb);
    if (!mouseAnswered) mx = my = mb = 0;  // no driver: position 0,0 and never a button
    *x = static_cast<int16>(mx);
    *y = static_cast<int16>(my);
    *buttons = static_cast<int16>(mb);
}

int mouseCursorCounter() { return cursorCounter; }

void clearMousePresses() {
    if (graphicsActive()) host::dropMousePress();
}

}  // namespace platform
