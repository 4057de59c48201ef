// The program-wide money and held-card count.
#include "game/money.h"

std::int16_t credits = 20;
std::int16_t winnings = 0;
std::int16_t bet = 1;
std::int16_t heldCount = 0;
