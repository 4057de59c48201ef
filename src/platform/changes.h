// What changed in the picture since the display last showed it, so that a present converts
// and sends only that: the 16 x 16 tiles that a drawing verb touched, and the palette entries
// whose value changed. Each tile also knows which entries it holds, so that a palette change
// (the deal button's blink) brings back only the tiles that show that entry.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace platform::changes {

constexpr int tileShift = 4;
constexpr int tileSize = 1 << tileShift;
constexpr int tilesAcross = SCREEN_W / tileSize;
constexpr int tilesDown = SCREEN_H / tileSize;
constexpr int tileCount = tilesAcross * tilesDown;

// A set of tiles, tile (column c, row r) at bit r * tilesAcross + c.
using TileSet = std::bitset<tileCount>;

// The tiles drawn on since the last take; set by the drawing code, owned by changes.cpp.
extern std::uint8_t drawnTiles[tilesDown][tilesAcross];

// The pixel (x, y), already clipped to the screen, was written.
inline void markPixel(int x, int y) { drawnTiles[y >> tileShift][x >> tileShift] = 1; }
// Every pixel of the rectangle (corners inclusive) may have been written; clipped here.
void markRect(int left, int top, int right, int bottom);
// The whole picture changed (a clear, a scroll, a reset).
void markScreen();
// Palette entry index took another value.
void markPaletteEntry(int index);

// The tiles whose picture on the display is out of date: those drawn on, and those holding a
// palette entry that changed, since the last take. Forgets both, and brings the entries of
// every tile drawn on up to date.
TileSet takeChanges();
// The palette entries the tile holds, bit i for entry i, as the last take found them.
std::uint16_t tileEntries(int tile);

// A rectangle of screen pixels, corners inclusive.
struct Rect {
    int left, top, right, bottom;
};
// The tiles as few rectangles: runs of tiles along each row, a run joined with the one of
// the row above when both span the same columns. Past maxRects, one rectangle around all.
std::vector<Rect> tileRects(const TileSet& tiles, std::size_t maxRects);

}  // namespace platform::changes
