// Saved games; for now only their entries, so that the main menu can offer them.
#include "save/save.h"

// Not built yet: returns at once and leaves the title screen as it is.
void saveGame() {}

// Not built yet: returns at once and leaves the title screen as it is.
void resumeGame() {}
