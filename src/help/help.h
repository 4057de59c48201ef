// The situation help over the game screen and the instructions viewer of the main menu.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Presses "Ohje", shows the help box of situation 0..3 until Esc (mouse off) or a left click
// alone (mouse on), then leaves bare table where it was; the caller's wait goes on.
void showSituationHelp(std::int16_t situation);
// Shows POKER.HLP until a key or a mouse button, leaving the key unread, and ends with the
// title screen drawn again; a missing file only shows a message on the status line.
void showInstructions();
// A viewer's text in the triplex font at size 3 over its shadow two pixels right and down.
void writeTriplex(int x, int y, const char* text, int shadow, int colour);
// Draws the lines of an open instructions file from the first screen line down, each in
// pieces of at most 149 characters, up to the end of the file or of the screen.
void listInstructions(platform::DosFile* file);
