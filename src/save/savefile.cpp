// Reading the records of POKER.DAT: three lines each, name, winnings and bet.
#include <cstring>

#include "game/state.h"
#include "save/save.h"

using namespace platform;

namespace {

// The next byte of the file in text mode (CR dropped, 26 ends it), or -1 at the end. One
// byte at a time, so that a zero byte cannot hide where a line ends.
int readByte(DosFile* file) {
    char one[2];
    if (!dosGets(one, sizeof one, file)) return -1;
    return static_cast<unsigned char>(one[0]);
}

// Reads one line whole and keeps its first size - 1 bytes, zero-terminated; false when the
// file has ended before the line.
bool readLine(DosFile* file, char* buffer, int size) {
    int c = readByte(file), n = 0;
    if (c < 0) return false;
    for (; c >= 0; c = readByte(file)) {
        if (n < size - 1) buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = '\0';
    return true;
}

bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads one line whole and gives its leading decimal number as atoi would (spaces, a sign,
// digits), held within +-1000000 however many digits follow; 0 when it has none.
long readNumberLine(DosFile* file) {
    long value = 0;
    int sign = 0;  // 0 before the number, then +1 or -1; digits end it at the first other byte
    bool done = false;
    for (int c = readByte(file); c >= 0 && c != '\n'; c = readByte(file)) {
        if (done) continue;
        if (sign == 0 && isSpace(c)) continue;
        if (sign == 0 && (c == '+' || c == '-')) {
            sign = c == '-' ? -1 : 1;
        } else if (c >= '0' && c <= '9') {
            sign = sign ? sign : 1;
            value = value * 10 + (c - '0');
            if (value > 1000000) value = 1000000;
        } else {
            done = true;
        }
    }
    return sign < 0 ? -value : value;
}

}  // namespace

bool readSaveRecord(DosFile* file, SaveRecord& record) {
    if (!readLine(file, record.name, sizeof record.name)) return false;
    long won = readNumberLine(file);
    long bet = readNumberLine(file);
    // More than the game ever holds loads as the most it holds; nothing is 0.
    record.winnings = static_cast<std::int16_t>(won > winningsCap ? winningsCap : won < 0 ? 0 : won);
    // A stake the pay table does not have becomes the smallest; the game cuts it to the money.
    record.bet = static_cast<std::int16_t>(bet < 1 || bet > 5 ? 1 : bet);
    return true;
}

bool findSavedGame(DosFile* file, const char* typed, SaveRecord& found) {
    bool any = false;
    SaveRecord record;
    while (readSaveRecord(file, record)) {
        // No money left to play with: as if the name were another.
        if (record.winnings < 1 || std::strcmp(typed, record.name) != 0) continue;
        found = record;
        any = true;
    }
    return any;
}
