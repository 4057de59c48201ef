// A game of hands from the first deal to GAME OVER or collecting.
#pragma once

#include <cstdint>

// Plays one game, a new one when resume is 0, else with the money as it is; ends with the
// title screen drawn again.
void playGame(std::int16_t resume);
