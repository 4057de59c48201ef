// Card faces: a card turned face up at one of the five table positions.
#pragma once

#include <cstdint>

// The whole face at position 0..4 (x = 30 + 120 * position, y = 220): suit 0 clubs,
// 1 spades, 2 diamonds, 3 hearts, 4 the joker; rank 1 ace .. 13 king (unused for the joker).
void drawCardFace(std::int16_t position, std::int16_t suit, std::int16_t rank);
// One 13 x 14 suit symbol with its top left at (x, y), in the current colour.
void drawSuitGlyph(std::int16_t suit, std::int16_t x, std::int16_t y);
// The double-headed court figure (0 jack, 1 queen, 2 king) of the card whose corner is
// (x, y); colour fills the garments (and the jack's cap and the king's crown).
void drawFaceFigure(std::int16_t figure, std::int16_t x, std::int16_t y, std::int16_t colour);
// The joker picture of the card whose corner is (x, y).
void drawJoker(std::int16_t x, std::int16_t y);
