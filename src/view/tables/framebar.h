// One solid bar (x1, y1)-(x2, y2) in a colour: a row of the nested frames of the game screen.
#pragma once

#include <cstdint>

struct FrameBar {
    std::int16_t x1, y1, x2, y2, colour;
};
