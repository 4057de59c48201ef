// The keyboard buffer and the mouse state that the window and the page share.
#include "platform/inputqueue.h"

#include <algorithm>
#include <deque>

#include "platform/host.h"
#include "platform/pacing.h"

namespace platform::inputqueue {
namespace {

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

}  // namespace

void typed(const std::vector<int>& codes, Ns now) {
    if (codes.empty() || keysQueued() >= host::keyBufferKeys) return;
    for (std::size_t i = 0; i < codes.size(); ++i) keys.push_back({codes[i], now, i > 0});
}

void moved(int x, int y) {
    mouseX = x;
    mouseY = y;
}

void pressed(int mask, Ns now) {
    mouseHeld |= mask;
    mouseLatched |= mask;
    mouseLatchedAtNs = now;
}

void released(int mask) { mouseHeld &= ~mask; }

void keyLookedFor() { mouseOnlySinceNs = -1; }

int firstKey() { return keys.empty() ? -1 : keys.front().code; }

bool takeKey(int& code, Ns& arrived) {
    if (keys.empty()) return false;
    code = keys.front().code;
    arrived = keys.front().arrivedNs;
    keys.pop_front();
    return true;
}

bool keysWaiting() { return !keys.empty(); }
bool pressWaiting() { return mouseLatched != 0; }
void dropKeys() { keys.clear(); }
void dropPress() { mouseLatched = 0; }

void readMouse(Ns start, int& x, int& y, int& buttons) {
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

Mark mark() { return {static_cast<unsigned long>(keys.size()), mouseHeld, mouseLatched}; }

bool since(const Mark& m) {
    return keys.size() != m.keys || mouseHeld != m.held || mouseLatched != m.latched;
}

}  // namespace platform::inputqueue
