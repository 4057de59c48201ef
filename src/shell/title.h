// The title screen: its texts, the main menu with its lit button, the mouse switch and the
// status line.
#pragma once

#include <cstdint>

extern std::int16_t menuChoice;  // the lit menu item 0..5, 6 after a click on no item; 1 at start
extern bool menuShown;           // true while the main menu waits for a pick on the title screen
constexpr int menuItemCount = 6;

// Draws the whole title screen for menuChoice and mouseEnabled, leaving mouseEnabled as it was.
void drawTitleScreen();
// Waits for the player to pick an item, by keys or by the mouse; returns menuChoice.
std::int16_t chooseMenuItem();
// The menu item whose button's hit area holds screen point (x, y), or -1.
std::int16_t menuItemAt(std::int16_t x, std::int16_t y);
// The middle of menu item k's hit area, where a click picks it.
void menuItemPoint(int k, std::int16_t& x, std::int16_t& y);
// The words of menu item k (0..5).
const char* menuItemText(int k);
// The item the keys go on from: the lit one.
std::int16_t litMenuItem();
// Switches mouse input over and shows the new state beside "Hiiri".
void toggleMouse();
// The menu's "Hiiri": toggleMouse, and the input the leaving device left unread dropped.
void switchInputDevice();
// Writes text on the status line; an empty text writes the keyboard prompt.
void showStatus(const char* text);
// The menu's lit item back to its value at program start.
void resetTitleState();
