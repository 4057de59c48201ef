// The written names of cards: the letter notation the command line reads and prints.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The card's name in the letter notation: rank A, 2..9, 10, J, Q, K, then suit c, s, d, h
// ("10h", "As", "Qd"); "JK" for the joker. Empty for a code that is no card.
std::string cardName(std::int16_t code);
// The card code of one written card (case-insensitive; "T" for ten; the suit symbols
// ♣♠♦♥ in UTF-8; the Finnish letters chosen), or 0 when it is no card.
// The Finnish letters: R (rouva) for the queen; the suits ri (risti), pa (pata), ru (ruutu)
// and he (hertta); "jokeri" for the joker.
std::int16_t parseCard(std::string_view text);
// The cards of the positions in mask (bit i: position i + 1) by name, in their order, with a
// space between: all five by default.
std::string cardsText(const std::int16_t* codes, unsigned mask = 31);
