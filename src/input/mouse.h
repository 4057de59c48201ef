// The mouse state that the waits of every screen share.
#pragma once

#include <cstdint>

extern std::int16_t mouseEnabled;        // 1 while the mouse drives the program, else 0
extern std::int16_t mouseX;              // cursor x of the last readMouse, 0..639
extern std::int16_t mouseY;              // cursor y of the last readMouse, 0..479
extern std::int16_t mouseButtons;        // button mask of the last readMouse (bit 0 left)
extern std::int16_t mouseDriverButtons;  // the start-up reset's answer: 0 when no mouse is there

// The mouse state back to its value at program start.
void resetMouseState();
