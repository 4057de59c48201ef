// The title screen: its texts, the main menu with its lit button, the mouse switch and the
// status line.
#pragma once

#include <cstdint>

extern std::int16_t menuChoice;  // the lit menu item 0..5, 6 after a click on no item; 1 at start

// Draws the whole title screen for menuChoice and mouseEnabled, leaving mouseEnabled as it was.
void drawTitleScreen();
// Waits for the player to pick an item, by keys or by the mouse; returns menuChoice.
std::int16_t chooseMenuItem();
// Switches mouse input over and shows the new state beside "Hiiri".
void toggleMouse();
// The menu's "Hiiri": toggleMouse, and the input the leaving device left unread dropped.
void switchInputDevice();
// Writes text on the status line; an empty text writes the keyboard prompt.
void showStatus(const char* text);
// The menu's lit item back to its value at program start.
void resetTitleState();
