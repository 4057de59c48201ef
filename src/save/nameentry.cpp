// The name entry of saving and resuming: a small white box on the title screen.
#include <cstring>

#include "input/input.h"
#include "save/save.h"
#include "shell/title.h"

using namespace platform;

namespace {

constexpr int maxPlace = 13;  // the 14th character: the write place never passes it

// a to z become A to Z; every other byte, CP437 letters included, stays as typed.
void upperCase(char* text) {
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
}

// Control codes would damage the record (26 ends the file for the reader, 10 splits the
// record) and keys without a character type nothing; Enter and Backspace act.
bool typesNothing(int code) {
    if (code == keyEnter || code == keyBackspace) return false;
    return code < 32 || code == 127 || code >= keyExtended;
}

// Empties the entry line of the box at (x, y).
void clearEntryLine(int x, int y) {
    setfillstyle(SOLID_FILL, 15);
    bar(x, y + 10, x + 111, y + 20);
}

// Reads keys into text until Enter is typed as one of its first 13 characters.
void readName(int x, int y, char* text) {
    int place = 0;
    do {
        int code = readKey();
        if (typesNothing(code)) continue;
        if (code == keyBackspace) {
            place = 0;
            clearEntryLine(x, y);
            continue;
        }
        text[place] = static_cast<char>(code);
        text[place + 1] = '\0';
        clearEntryLine(x, y);
        upperCase(text);
        outtextxy(x + 1, y + 11, text);
        // Past 13 characters every key replaces the 14th, Enter too, so a name has at most 12.
        if (place < maxPlace) ++place;
    } while (place == 0 || text[place - 1] != '\r');
}

}  // namespace

void enterName(int x, int y, char* name) {
    showStatus("Pyyhi Peruutus-n\x84pp\x84imell\x84");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    char text[16];
    std::memset(text, ' ', 15);
    text[15] = '\0';
    setfillstyle(SOLID_FILL, 15);
    bar(x, y, x + 111, y + 21);
    setcolor(2);
    outtextxy(x + 1, y + 1, "Anna nimesi :");
    readName(x, y, text);
    upperCase(text);
    std::memcpy(name, text, 15);
    setfillstyle(SOLID_FILL, 6);
    bar(x, y, x + 111, y + 21);
    showStatus("");
}
