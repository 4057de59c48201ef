// Saving the winnings and stake under a name, and resuming them by name.
#include "save/save.h"

#include "game/state.h"
#include "shell/title.h"

using namespace platform;

namespace {

constexpr const char* saveFileName = "POKER.DAT";

// A message on the title screen's status line for 1111 ms, then the prompt again.
void showMessage(const char* text) {
    showStatus(text);
    delay(1111);
    showStatus("");
}

// Replaces every carriage return of the 15 bytes by a line feed, so that the typed name
// ends like a name line read from the file.
void endWithLineFeed(char* typed) {
    for (int i = 0; i < 15; ++i)
        if (typed[i] == '\r') typed[i] = '\n';
}

}  // namespace

void saveGame() {
    if (winnings < 1) {
        showMessage("Eih\x84n sulla ole rahaakaan");
        return;
    }
    // Opened before the name is asked, to know that the save can be made; the old file
    // stays whole until the new one replaces it at the close.
    DosFile* file = dosOpen(saveFileName, "wt");
    if (!file) {
        showMessage("Kirjoitusvirhe");
        return;
    }
    char name[15];
    enterName(449, 369, name);
    bool written = dosPrintf(file, "%s\n%d\n%d\n", name, winnings, bet) >= 0;
    if (dosClose(file) != 0 || !written) showMessage("Kirjoitusvirhe");
}

bool resumeGame() {
    credits = 20;
    DosFile* file = dosOpen(saveFileName, "rt");
    if (!file) {
        showMessage("Lukeminen ei onnistu");
        return false;
    }
    char typed[15];
    enterName(449, 394, typed);
    endWithLineFeed(typed);
    SaveRecord record;
    bool found = findSavedGame(file, typed, record);
    dosClose(file);
    if (!found) {
        showMessage("Olen pahoillani, nime\x84 ei l\x94ytynyt");
        return false;
    }
    winnings = record.winnings;
    bet = record.bet;
    credits = 0;
    return true;
}
