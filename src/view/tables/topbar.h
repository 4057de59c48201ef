// The top bar of the game screen: the nested bars of the two money panels and its texts.
#pragma once

#include <cstdint>

#include "view/tables/framebar.h"

// A bar of a money panel is drawn twice: the left panel at (x1 + 92, y1)-(x2 + 91, y2), the
// right one at (x1 + 420, y1)-(x2 + 440, y2).

// Outermost first: a dark grey edge, a light blue band, a line of colour 0 (the table
// colour through the background) and the light blue field.
constexpr int frameBarCount = 4;
// clang-format off
constexpr FrameBar frameBars[frameBarCount] = {
    // x1 y1   x2  y2 colour
    {40,  5, 170, 45, 8},
    {42,  7, 168, 43, 9},
    {44,  9, 166, 41, 0},
    {45, 10, 165, 40, 9},
};
// clang-format on

// The money figures' wipes: from the left edge of the widest figure each panel shows (three
// digits of credits, four of winnings) to the black copy's right edge, one pixel right of
// the figure's. The credits wipe stops one pixel short of its "MK", which starts at x 229.
// The collection's count-up wipes the winnings with the same bar.
struct MoneyWipe {
    int left, top, right, bottom;
};
constexpr MoneyWipe creditsWipe = {192, 15, 228, 35};
constexpr MoneyWipe winningsWipe = {528, 15, 576, 35};

// A word of the top bar in the small stroked font, colour 1 (black on the game screen).
struct TopBarText {
    char text[14];
    std::int16_t x, y, size;
};

// The money figures stand between a header word and its "MK"; "MK" alone is under the bet.
constexpr int topBarTextCount = 4;
// clang-format off
constexpr TopBarText topBarTexts[topBarTextCount] = {
    // text               x    y  size
    {"PELIT    MK",     144, 16, 6},
    {"VOITOT     MK",   473, 16, 6},
    {"PANOS",           312, 16, 6},
    {"MK",              375, 33, 4},
};
// clang-format on
