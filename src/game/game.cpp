// The game loop; for now only its entry, so that the main menu can offer it.
#include "game/game.h"

// Not built yet: returns at once and leaves the title screen as it is.
void playGame(std::int16_t) {}
