// The help of a game's situations and the instructions viewer of the main menu.
#pragma once

#include <cstdint>

// Shows the instructions and ends with the title screen drawn again.
void showInstructions();
// The help box of a situation (0 before a deal, 1 hold selection, 2 double-up offer,
// 3 small/big guess), until the player closes it.
void showSituationHelp(std::int16_t situation);
