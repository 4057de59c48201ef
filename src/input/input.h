// The mouse state, the hit-test of the game screen's buttons and the idle wait.
#pragma once

#include <cstdint>

#include "input/keys.h"
#include "input/mouse.h"

// The button whose hit area holds (px, py), or noButton.
ButtonId buttonAt(std::int16_t px, std::int16_t py);
// Polls the mouse (mouse on) or the keyboard (mouse off) until input arrives, blinking
// palette entry 2 while heldCount is not 0; the key or the mask is left for the caller. With the
// mouse on, typed keys are taken at once: an F-key ends the wait in functionKey, others go.
void waitForInput();
// True while waitForInput waits: on the game screen, the wait before a deal or hold selection.
extern bool waitingForInput;
// The F-key that ended the last waitForInput with the mouse on, else 0.
extern int functionKey;
// With the mouse on: the F-key typed since the last look, 0 when none; other typed keys are
// dropped, as the mouse drives the game. Never waits.
int takeFunctionKey();
// Reads one key; a key without a character is read whole (both codes) and gives
// keyExtended + its scan code.
int readKey();
// readMouse into mouseX, mouseY and mouseButtons.
void readMouseState();
