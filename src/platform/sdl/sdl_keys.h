// Turns SDL keyboard events into the key codes a DOS program reads with getch.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform::sdlkeys {

// The getch codes an event stands for, in order: a character gives its code page 437 code,
// a key without a character gives 0 and its PC scan code, anything else gives nothing.
// Characters come from SDL_TEXTINPUT only, so a key press and its text never give two keys.
std::vector<int> dosCodes(const SDL_Event& event);

// Whether the event is a key press the host keeps for itself (Alt+Enter, F11: fullscreen).
bool isFullscreenToggle(const SDL_Event& event);

}  // namespace platform::sdlkeys
