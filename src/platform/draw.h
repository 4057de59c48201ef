// Pixel-level helpers shared by the platform's drawing and text code.
#pragma once

namespace platform::draw {

// One pixel, dropped outside the screen.
void plot(int x, int y, int color);
// A solid one-pixel line, both end points included, clipped.
void solidLine(int x1, int y1, int x2, int y2, int color);
// A horizontal run from x1 to x2 inclusive, clipped.
void span(int x1, int x2, int y, int color);

}  // namespace platform::draw
