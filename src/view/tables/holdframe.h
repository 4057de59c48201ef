// The frame under a held card: four nested bars, given for position 1 and moved right by
// 120 pixels a position. Drawn in order they leave a border of 8, a ring of 9, a line of
// table colour and a field of 9 on which "VALITTU" stands.
#pragma once

#include "view/tables/framebar.h"

constexpr FrameBar holdFrame[4] = {
    // x1   y1   x2   y2  colour
    {47, 356, 117, 382, 8},
    {49, 358, 115, 380, 9},
    {51, 360, 113, 378, 0},
    {52, 361, 112, 377, 9},
};
