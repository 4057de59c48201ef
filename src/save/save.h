// Saving the winnings and stake under a name in POKER.DAT, and resuming them by name.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// One record of POKER.DAT as read back.
struct SaveRecord {
    char name[14];          // the name line's first 13 bytes (a whole line ends in a line feed)
    std::int16_t bet;       // the bet line's leading number, made 1 when outside 1..5
    std::int16_t winnings;  // the winnings line's leading number, within 0..winningsCap
};

// Saves the current winnings and bet under a name the player types; failures are shown on
// the status line and leave the saved game there was.
void saveGame();
// Asks for a name and loads the last usable record of that name in POKER.DAT, with credits 0;
// true if one was loaded, for the caller to play on. A missing file or name only shows a
// message.
bool resumeGame();
// Shows the entry box with its top-left corner at (x, y) and returns the typed name in name
// (15 bytes): upper-cased a to z, ending in the carriage return of Enter, zero-terminated.
void enterName(int x, int y, char* name);
// Reads the next record of three lines, each whole whatever its length; false at the end.
bool readSaveRecord(platform::DosFile* file, SaveRecord& record);
// Reads every record and keeps the last one that carries typed (ending in a line feed) and
// has winnings of at least 1 to play with. True if one was found.
bool findSavedGame(platform::DosFile* file, const char* typed, SaveRecord& found);
