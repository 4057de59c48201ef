// The keys and the mouse of a host with real input, the window's and the page's alike: the
// keyboard buffer of host::keyBufferKeys keys, the mouse's position, held buttons and latched
// press, and the staleness rules of pacing.h. A host hands its events in with its clock's time
// and answers the input verbs of host.h from here.
#pragma once

#include <vector>

namespace platform::inputqueue {

using Ns = long long;

// A typed key's codes (two for a key without a character), unless the buffer is full: then
// the key is lost whole.
void typed(const std::vector<int>& codes, Ns now);
// The pointer at a screen position; buttons (1 left, 2 right, 4 middle) pressed or released.
void moved(int x, int y);
void pressed(int mask, Ns now);
void released(int mask);

// The program looked for a key (kbhit or getch): the mouse-only time starts again.
void keyLookedFor();
// The first key code waiting, or -1.
int firstKey();
// Takes the first code into code and its arrival time into arrived; false when none waits.
bool takeKey(int& code, Ns& arrived);
bool keysWaiting();
bool pressWaiting();
// Everything typed so far goes; the press not yet read goes.
void dropKeys();
void dropPress();
// readMouse at time start: a stale press and, once the program has read only the mouse for
// staleInputNs, the typed keys are dropped; a press between two reads counts once.
void readMouse(Ns start, int& x, int& y, int& buttons);

// Whether a key or a mouse button came since the mark was taken.
struct Mark {
    unsigned long keys;
    int held, latched;
};
Mark mark();
bool since(const Mark& m);

}  // namespace platform::inputqueue
