// Card codes, turning a card face up, and the two deals of a hand.
#pragma once

#include <cstdint>

constexpr std::int16_t jokerCode = 53;  // codes 1..52 are the ordinary deck, 0 is no card

// Turns the card in hand slot i (0..4) face up: draws it, sounds it, then writes its rank
// and suit into the hand table. Expects left and top text alignment.
void revealCard(std::int16_t i);
// Deal 1 fills all five positions; any other deal fills the positions whose hand slot is 0,
// never with a card that was on the table in this hand.
void dealCards(std::int16_t dealNumber);
