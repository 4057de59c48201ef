// The best-hold hint of hold selection: which of the five dealt cards to keep.
#pragma once

#include <cstdint>

// The hold of the highest expected win for five dealt card codes (positions 1 to 5) at a
// bet of 1 to 5, as a mask: bit i set holds position i + 1. Equal holds are decided for the
// one with more cards held, then the lower mask, so a deal always gets the same answer. The
// first call of each game (bets 1-2, bets 3-5) builds its tables; later calls take
// microseconds. 0 when the codes are not a deal of this bet (out of range or repeated).
std::uint8_t bestHold(const std::int16_t codes[5], std::int16_t bet);
