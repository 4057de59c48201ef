// Where a running game stands, read from the screen and the hand table as a player would
// see it: shared by the whole-game tests and the game benchmark.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/state.h"
#include "platform/platform.h"
#include "platform/screen.h"

enum class Where { Title, BeforeDeal, Holds, Offer, Guess, GameOver };

inline const char* nameOf(Where w) {
    switch (w) {
        case Where::Title: return "title";
        case Where::BeforeDeal: return "before a deal";
        case Where::Holds: return "hold selection";
        case Where::Offer: return "double-up offer";
        case Where::Guess: return "small/big guess";
        default: return "GAME OVER";
    }
}

// True when some pixel of the rectangle, corners included, holds the index.
inline bool anyIndex(int left, int top, int right, int bottom, int index) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (platform::screenPixels[y][x] == index) return true;
    return false;
}

// A hand on the table with no offer on the message line is over: only GAME OVER waits
// there. The guess line reaches the right edge of the screen, the offer line stops short.
inline Where observe() {
    if (platform::paletteValues[0] == 20) return Where::Title;  // the brown background
    if (platform::getpixel(5, 370) == 12)
        return anyIndex(590, 358, 639, 385, 1) ? Where::Guess : Where::Offer;
    if (std::all_of(hand, hand + 5, [](std::int16_t c) { return c != 0; })) return Where::GameOver;
    bool empty = std::all_of(HandTable, HandTable + 10, [](std::int16_t s) { return s == 0; });
    return empty ? Where::BeforeDeal : Where::Holds;
}
