// What the files of the web host share: the display (web_display.cpp), input (web_input.cpp),
// sound (web_audio.cpp) and the process with its waits (host_web.cpp). The page's own
// JavaScript (the page's script) is the other half of each; only the web host includes this.
#pragma once

#include <string>

namespace platform::webhost {

using Ns = long long;
constexpr Ns msNs = 1'000'000;
constexpr Ns secondNs = 1'000'000'000;

// The program's clock: the page's monotonic clock (performance.now()), or ahead of it by the
// short delays that the page did not sleep yet. Tones and input are stamped with it.
Ns nowNs();
// The page's own clock, performance.now().
Ns pageNs();
// An animation frame came (web_display.cpp): the delays wait for frames by their pace.
void frameShown();

// What the program waits for while it sleeps; the page's script tells the hook globalThis.kk from it.
// The numbers are shared with the page's script.
// Busy is the pause between two steps of work done while waiting: input ends it, but the
// program is not idle.
enum class Sleep { Delay = 0, Key = 1, Poll = 2, Mouse = 3, Frame = 4, Busy = 5 };

// Sleeps for at most ms (a negative ms: until input) in the browser's event loop, showing
// frames meanwhile; input ends the sleep early unless kind is Delay or Frame. True when input
// came.
bool sleep(double ms, Sleep kind);

// ---- the display (web_display.cpp) ----
bool openCanvas(std::string& reason);
void closeCanvas();
bool canvasOpen();
// The picture was drawn on: a frame is wanted.
void pictureChanged();
// A step of the program ends here (a delay, a poll's sleep): what it drew should get a frame
// of its own. Asks the page's script for the next animation frame when something waits to be shown.
void stepEnds();
// Whether a change of the picture is not yet on the canvas.
bool pictureBehind();
// A canvas position in its backing pixels to screen pixels of the picture, clamped.
void canvasToScreen(int& x, int& y);
void showPointer(bool visible);

// ---- input (web_input.cpp) ----
// Unread input for a wait of this kind: a typed key, or in a mouse wait also a press that no
// read has shown yet.
bool inputPending(Sleep kind);

// ---- sound (web_audio.cpp) ----
void speaker(double atSeconds, unsigned hz);
void stopSound();

// ---- the process (host_web.cpp) ----
// The pace of kbhit and readMouse (see pacing.h); kind says which of the two sleeps.
void pacePoll(Sleep kind);

}  // namespace platform::webhost
