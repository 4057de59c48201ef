// The best-hold hint of hold selection: which of the five dealt cards to keep.
#pragma once

#include <cstdint>

#include "odds/odds.h"

// The hold of the highest expected win for five dealt card codes (positions 1 to 5) at a
// bet of 1 to 5, as a mask: bit i set holds position i + 1. Equal holds are decided for the
// one with more cards held, then the lower mask, so a deal always gets the same answer.
// 0 when the codes are not a deal of this bet (out of range or repeated). Call it from the
// game's thread: the first call of each game (bets 1-2, bets 3-5) builds that game's tables,
// in some tens of milliseconds on all cores; later calls take microseconds.
std::uint8_t bestHold(const std::int16_t codes[5], std::int16_t bet);
// Builds the tables of this bet's game now, at a moment of the caller's choosing, so that
// even the first bestHold of that game answers in microseconds.
void prepareBestHold(std::int16_t bet);
// Every hold of five dealt codes at a bet, as analyseDeal gives them: the expected pays of a
// hand's history line, the training panel's and the chart line's. As quick as bestHold once
// the deal's game is prepared.
DealOdds bestHoldOdds(const std::int16_t codes[5], std::int16_t bet);
