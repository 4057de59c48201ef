// The mouse state, the hit-test of the game screen's buttons and the idle wait.
#pragma once

#include <cstdint>

#include "input/keys.h"

extern std::int16_t mouseEnabled;      // 1 while the mouse drives the program, else 0
extern std::int16_t mouseX;            // cursor x of the last readMouse, 0..639
extern std::int16_t mouseY;            // cursor y of the last readMouse, 0..479
extern std::int16_t mouseButtons;      // button mask of the last readMouse (bit 0 left)
extern std::int16_t mouseDriverButtons;  // the start-up reset's answer: 0 when no mouse is there

// The button whose hit area holds (px, py), or noButton.
ButtonId buttonAt(std::int16_t px, std::int16_t py);
// Polls the mouse (mouse on) or the keyboard (mouse off) until input arrives, blinking
// palette entry 2 while heldCount is not 0; the key or the mask is left for the caller.
void waitForInput();
// Reads one key; a key without a character is read whole (both codes) and gives 0.
int readKey();
// readMouse into mouseX, mouseY and mouseButtons.
void readMouseState();
