// Reading 8 x 8 bitmap text back from the headless picture, for the help and save tests.
#pragma once

#include <cstring>
#include <string>

#include "platform/screen.h"

// True when the cells from (x, y) show text at size 1: ink where the glyph has a pixel,
// paper everywhere else in the cell. Pixels right of x right are not looked at.
inline bool textReads(int x, int y, const char* text, int ink, int paper, int n = -1, int right = 639) {
    if (n < 0) n = static_cast<int>(std::strlen(text));
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* glyph = platform::bitmapGlyph(static_cast<unsigned char>(text[i]));
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                int px = x + 8 * i + col;
                if (px > right) continue;
                bool on = glyph[row] & (0x80 >> col);
                if (platform::screenPixels[y + row][px] != (on ? ink : paper)) return false;
            }
    }
    return true;
}

// True when the title screen's status line shows exactly text, yellow on brown.
inline bool statusShows(const char* text) {
    std::string line(text);
    line.resize(34, ' ');
    if (!textReads(115, 255, line.c_str(), 14, 6, 34)) return false;
    for (int y = 255; y <= 267; ++y)
        for (int x = 115; x <= 390; ++x)
            if ((y > 262 || x > 386) && platform::screenPixels[y][x] != 6) return false;
    return true;
}
