// The corner index and the pips of a card face: rank letters, suit symbols, pip places.
#pragma once

#include <cstdint>

// Rank r's letter is rankLetters[r - 1]; the ten is "1" followed by this capital O.
constexpr const char* rankLetters[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "O", "J", "Q", "K"};
// The "1" drawn before the ten's "O".
constexpr const char* tenPrefix = "1";

// One vertical line of a suit symbol: from (x + dx, y + y1) down to (x + dx, y + y2).
struct GlyphStroke {
    std::int16_t dx, y1, y2;
};

// A symbol is 13 x 14 pixels (dx 0..12, y 0..13) drawn as a fixed count of strokes.
constexpr int glyphStrokeCount = 21;
struct SuitGlyph {
    GlyphStroke strokes[glyphStrokeCount];
};

// By suit: 0 clubs, 1 spades, 2 diamonds, 3 hearts, strokes in drawing order. The repeated
// single points at (6, 6) lie inside the symbol; they only fill the count of 21.
// clang-format off
constexpr SuitGlyph suitGlyphs[4] = {
    {{{0, 7, 8},  {1, 6, 9},  {2, 5, 10},  {3, 5, 10},  {4, 6, 9},   {3, 2, 3},   {4, 1, 4},     // clubs
      {5, 0, 8},  {6, 0, 13}, {5, 11, 13}, {4, 13, 13}, {7, 11, 13}, {8, 13, 13}, {7, 0, 8},
      {8, 1, 4},  {9, 2, 3},  {8, 6, 9},   {9, 5, 10},  {10, 5, 10}, {11, 6, 9},  {12, 7, 8}}},
    {{{0, 7, 9},  {1, 5, 10}, {2, 4, 10},  {3, 3, 10},  {4, 2, 9},   {5, 1, 8},   {6, 0, 13},    // spades
      {7, 1, 8},  {8, 2, 9},  {9, 3, 10},  {10, 4, 10}, {11, 5, 10}, {12, 7, 9},  {5, 11, 13},
      {4, 13, 13}, {7, 11, 13}, {8, 13, 13}, {6, 6, 6},  {6, 6, 6},   {6, 6, 6},   {6, 6, 6}}},
    {{{0, 7, 7},  {1, 6, 8},  {2, 5, 9},   {3, 4, 10},  {4, 3, 11},  {5, 1, 12},  {6, 0, 13},    // diamonds
      {7, 1, 12}, {8, 3, 11}, {9, 4, 10},  {10, 5, 9},  {11, 6, 8},  {12, 7, 7},  {6, 6, 6},
      {6, 6, 6},  {6, 6, 6},  {6, 6, 6},   {6, 6, 6},   {6, 6, 6},   {6, 6, 6},   {6, 6, 6}}},
    {{{0, 2, 5},  {1, 1, 6},  {2, 0, 7},   {3, 0, 8},   {4, 1, 10},  {5, 2, 11},  {6, 3, 13},    // hearts
      {7, 2, 11}, {8, 1, 10}, {9, 0, 8},   {10, 0, 7},  {11, 1, 6},  {12, 2, 5},  {6, 6, 6},
      {6, 6, 6},  {6, 6, 6},  {6, 6, 6},   {6, 6, 6},   {6, 6, 6},   {6, 6, 6},   {6, 6, 6}}},
};
// clang-format on

// The top left corner of one pip relative to the card's corner.
struct Pip {
    std::int16_t dx, dy;
};

// Up to ten pips, then a dx of 0 that ends the list (the unused pips are zero too).
struct PipLayout {
    Pip pips[10];
    std::int16_t end = 0;
};

// By rank - 1, ace to ten, pips in drawing order; (44, 59) centres a pip on the card.
constexpr PipLayout pipLayouts[10] = {
    {{{44, 59}}},                                                                                    // ace
    {{{44, 30}, {44, 85}}},                                                                          // 2
    {{{44, 30}, {44, 59}, {44, 85}}},                                                                // 3
    {{{28, 30}, {63, 30}, {28, 85}, {63, 85}}},                                                      // 4
    {{{28, 30}, {63, 30}, {28, 85}, {63, 85}, {44, 59}}},                                            // 5
    {{{28, 30}, {63, 30}, {28, 85}, {63, 85}, {28, 59}, {63, 59}}},                                  // 6
    {{{28, 30}, {63, 30}, {28, 85}, {63, 85}, {28, 59}, {63, 59}, {44, 39}}},                        // 7
    {{{28, 18}, {28, 46}, {28, 78}, {28, 100}, {63, 18}, {63, 46}, {63, 78}, {63, 100}}},            // 8
    {{{28, 18}, {28, 46}, {28, 78}, {28, 100}, {63, 18}, {63, 46}, {63, 78}, {63, 100}, {44, 59}}},  // 9
    {{{28, 18},
      {28, 46},
      {28, 78},
      {28, 100},
      {63, 18},
      {63, 46},
      {63, 78},
      {63, 100},
      {44, 30},
      {44, 85}}},  // 10
};
