// The best-hold hint, read off the exact odds of the deal.
#include "odds/besthold.h"

#include "odds/odds.h"
#include "odds/oddstables.h"

std::uint8_t bestHold(const std::int16_t codes[5], std::int16_t bet) { return analyseDeal(codes, bet).best; }

void prepareBestHold(std::int16_t bet) { sharedDrawTables(bet); }

DealOdds bestHoldOdds(const std::int16_t codes[5], std::int16_t bet) { return analyseDeal(codes, bet); }
