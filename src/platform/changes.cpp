// The change bookkeeping of the picture: which tiles were drawn on and which palette entries
// changed since the display took them last.
#include "platform/changes.h"

#include <algorithm>

#include "platform/screen.h"

namespace platform::changes {

// Drawn on at start: nothing has been shown yet.
std::uint8_t drawnTiles[tilesDown][tilesAcross] = {};

namespace {

std::uint16_t changedEntries = 0xFFFF;  // entries whose value changed since the last take
std::uint16_t entriesOfTile[tileCount] = {};
bool started = false;  // the first take finds every tile drawn on

// The bit of tile (column, row) in a TileSet.
std::size_t bitOf(int row, int column) {
    return static_cast<std::size_t>(row) * tilesAcross + static_cast<std::size_t>(column);
}

std::uint16_t entriesHeld(int row, int column) {
    std::uint16_t held = 0;
    for (int y = row * tileSize; y < (row + 1) * tileSize; ++y) {
        const std::uint8_t* p = screenPixels[y] + static_cast<std::ptrdiff_t>(column) * tileSize;
        for (int x = 0; x < tileSize; ++x) held = static_cast<std::uint16_t>(held | 1u << (p[x] & 15));
    }
    return held;
}

}  // namespace

void markRect(int left, int top, int right, int bottom) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, SCREEN_W - 1), bottom = std::min(bottom, SCREEN_H - 1);
    if (left > right || top > bottom) return;
    for (int r = top >> tileShift; r <= bottom >> tileShift; ++r)
        std::fill(&drawnTiles[r][left >> tileShift], &drawnTiles[r][right >> tileShift] + 1, 1);
}

void markScreen() { markRect(0, 0, SCREEN_W - 1, SCREEN_H - 1); }

void markPaletteEntry(int index) {
    changedEntries = static_cast<std::uint16_t>(changedEntries | 1u << (index & 15));
}

TileSet takeChanges() {
    if (!started) markScreen(), started = true;
    TileSet out;
    for (int r = 0; r < tilesDown; ++r)
        for (int c = 0; c < tilesAcross; ++c) {
            const std::size_t tile = bitOf(r, c);
            if (drawnTiles[r][c]) {
                entriesOfTile[tile] = entriesHeld(r, c);
                drawnTiles[r][c] = 0;
                out.set(tile);
            } else if (entriesOfTile[tile] & changedEntries) {
                out.set(tile);
            }
        }
    changedEntries = 0;
    return out;
}

std::uint16_t tileEntries(int tile) { return entriesOfTile[tile]; }

namespace {

// The runs of marked tiles along one row, as rectangles one tile high.
void rowRuns(const TileSet& tiles, int row, std::vector<Rect>& runs) {
    for (int c = 0; c < tilesAcross;) {
        if (!tiles[bitOf(row, c)]) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < tilesAcross && tiles[bitOf(row, end + 1)]) ++end;
        runs.push_back({c * tileSize, row * tileSize, (end + 1) * tileSize - 1, (row + 1) * tileSize - 1});
        c = end + 1;
    }
}

}  // namespace

std::vector<Rect> tileRects(const TileSet& tiles, std::size_t maxRects) {
    std::vector<Rect> rects, above, runs;
    for (int r = 0; r < tilesDown; ++r) {
        runs.clear();
        rowRuns(tiles, r, runs);
        std::vector<Rect> open;
        for (Rect run : runs) {
            auto same = std::find_if(above.begin(), above.end(), [&](const Rect& a) {
                return a.left == run.left && a.right == run.right;
            });
            if (same != above.end()) run.top = same->top, above.erase(same);
            open.push_back(run);
        }
        rects.insert(rects.end(), above.begin(), above.end());  // those that did not go on
        above = open;
    }
    rects.insert(rects.end(), above.begin(), above.end());
    if (rects.size() <= maxRects) return rects;
    Rect all = rects.front();
    for (const Rect& r : rects)
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    return {all};
}

}  // namespace platform::changes
