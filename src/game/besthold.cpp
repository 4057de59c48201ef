// The best-hold hint, read off the exact odds of the deal.
#include "game/besthold.h"

#include "game/odds.h"
#include "game/oddstables.h"

std::uint8_t bestHold(const std::int16_t codes[5], std::int16_t bet) { return analyseDeal(codes, bet).best; }

// One game's tables at a time: a player who changes between stakes 2 and 3 keeps the memory of
// one game, and the first hold selection after the change builds the other's again.
void prepareBestHold(std::int16_t bet) {
    releaseSharedDrawTables(bet > 2 ? 1 : 3);
    sharedDrawTables(bet);
}
