// The program-wide money, held-card count and hand table.
#include "game/state.h"

#include <algorithm>

std::int16_t credits = 20;
std::int16_t winnings = 0;
std::int16_t bet = 1;
std::int16_t heldCount = 0;
bool choosingHolds = false;
std::int16_t HandTable[20] = {};

void resetGameState() {
    credits = 20;
    winnings = 0;
    bet = 1;
    heldCount = 0;
    choosingHolds = false;
    std::fill(handTable, handTable + 20, 0);
}
