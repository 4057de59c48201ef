// The game screen: the table, the top bar with the money panels, the twelve buttons, the
// press animation of a button, the money figures and the message line.
#pragma once

#include "input/keys.h"

// Draws the whole game screen (palette entries 1, 12, 13 and the background included).
void drawGameScreen();
// The press animation of one button: sunken for 300 ms (with the mouse on, also until the
// left button is let go), then raised again.
void pressButton(ButtonId id);
// Redraws the credits and winnings figures of the top bar.
void drawMoney();
// Clears the message line between the cards and the buttons to table colour.
void clearMessageLine();
