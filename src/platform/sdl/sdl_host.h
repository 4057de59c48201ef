// What the three files of the SDL host share: the display (sdl_display.cpp), input
// (sdl_input.cpp) and the process with its waits (host_sdl.cpp). Only the SDL host includes it.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::sdlhost {

using Ns = long long;
constexpr Ns msNs = 1'000'000;
constexpr Ns secondNs = 1'000'000'000;

// The monotonic clock.
Ns nowNs();

// ---- the display (sdl_display.cpp) ----
// Creates the window on a started video subsystem; false with the reason. openedAt is when
// the display began to open, for the first frame's figure.
bool createWindow(Ns openedAt, std::string& reason);
// The window goes, and SDL's video with it unless keepVideo: SDL's subsystems must not start
// and stop on two threads at once.
void destroyWindow(bool keepVideo = false);
bool windowOpen();
// The picture was drawn on: a frame is wanted.
void pictureChanged();
// The window lost its picture or changed its size: the next frame redraws all of it.
void repaintAll();
// Whether a frame waits to be shown, and when the display's refresh allows the next one.
bool presentWanted();
Ns nextPresentSlot();
// Presents when a frame is wanted and due. A wait passes its deadline so that a present never
// stretches it, unless the frame is already a whole refresh overdue.
void presentIfDue(Ns deadline = 0);
// Shows what changed now, due or not.
void presentNow();
void toggleFullscreen();
// The window took this size: positions map through its new layout at once.
void windowResized(int w, int h);
void showPointer(bool visible);
// A window position in screen pixels of the picture, clamped to the screen.
void windowToScreen(int& x, int& y);
// A key taken at this arrival time waits for the frame that shows its effect.
void keyTaken(Ns arrivedNs);

// ---- input (sdl_input.cpp) ----
// Reads what the window system has sent.
void pumpEvents();
void handleEvent(const SDL_Event& e);

// ---- the process (host_sdl.cpp) ----
// A SIGINT or SIGTERM that came in ends the program cleanly, with the signal's own status.
void actOnSignal();
// The common work of every wait: a signal acted on, events read, a due frame shown.
void serviceDisplay(Ns deadline);
// The pace of kbhit and readMouse (see pacing.h).
void pacePoll();
// Sleeps in the window system's event wait until an event comes or the next frame is due,
// at most blockCapMs; handles the event.
void waitForEvent();

}  // namespace platform::sdlhost
