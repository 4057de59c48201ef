// The picture at a window's size, on the CPU: the 4:3 area centred in the window, black
// around it; at whole multiples nearest pixels, at other sizes enlarged by nearest pixels to
// the whole multiple above and scaled down from there linearly, so that each window pixel
// blends at most two screen pixels across and two down and every screen pixel keeps its
// width to within one blended edge; below 640 x 480 linear.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/changes.h"

namespace platform::scaler {

// How one axis of the window samples the screen: window pixel i shows first[i], blended
// with second[i] by weight[i] / 256 (second == first when weight is 0).
struct Axis {
    std::vector<std::uint16_t> first, second, weight;
    // For each screen pixel, the first and last window pixel whose sample uses it.
    std::vector<int> firstUse, lastUse;
};

struct Layout {
    int windowW = 0, windowH = 0;
    int left = 0, top = 0, width = 0, height = 0;  // the picture's area in the window
    Axis across, down;
};

// The layout of a window of this size (at least 1 x 1), computed once per size.
Layout layoutFor(int windowW, int windowH);
// A window position (x, y) in screen pixels of the picture, through the layout, clamped to the
// screen: where a pointer on the window points.
void windowToScreen(const Layout& layout, int& x, int& y);

// Where the window's pixels are: 32 bits each, 8-bit channels at any byte positions.
struct Target {
    std::uint32_t* pixels;
    int pitch;  // pixels from one row to the next
};

// Window pixels that show the screen rectangle source (clipped to the screen), drawn from the
// screen's indices through colours (the 16 entries as target pixels). Returns the window
// rectangle written, or one with right < left when none.
changes::Rect drawArea(const Layout& layout, const std::uint8_t (*screen)[640],
                       const std::uint32_t colours[16], changes::Rect source, Target target);
// The whole window: black around the area, the area drawn whole.
void drawWindow(const Layout& layout, const std::uint8_t (*screen)[640], const std::uint32_t colours[16],
                std::uint32_t black, Target target);

}  // namespace platform::scaler
