// Saving the winnings and stake under a name, and resuming them.
#pragma once

// Saves the current winnings and bet under a name the player types.
void saveGame();
// Resumes a saved game by name and plays it; a name not found only shows a message.
void resumeGame();
