// The text console: CP437 output as UTF-8 on standard output, cursor moves on a terminal,
// and, while graphics is up, newlines that move and scroll the graphics screen.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/changes.h"
#include "platform/format.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform {

namespace {

constexpr int textRows = 30, rowHeight = 16;
int cursorColumn = 1, cursorRow = 1;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Control bytes keep their meaning on a terminal; the upper half becomes its letters.
std::string toUtf8(const std::string& cp437) {
    std::string out;
    for (unsigned char b : cp437) appendUtf8(out, b < 0x80 ? b : cp437ToUnicode(b));
    return out;
}

// The whole picture moves up one text row; the bottom row becomes index 0.
void scrollScreen() {
    constexpr std::size_t rowBytes = std::size_t{rowHeight} * SCREEN_W;
    std::memmove(screenPixels[0], screenPixels[rowHeight], sizeof screenPixels - rowBytes);
    std::memset(screenPixels[SCREEN_H - rowHeight], 0, rowBytes);
    changes::markScreen();
    host::screenChanged();
    host::presentFrame();
}

void newLine() {
    cursorColumn = 1;
    if (cursorRow < textRows) ++cursorRow;
    else scrollScreen();
}

// A character in an 8 x 16 text cell at the cursor, the 8 x 8 glyph doubled in height.
void putCell(unsigned char c) {
    const std::uint8_t* g = bitmapGlyph(c);
    int x0 = (cursorColumn - 1) * 8, y0 = (cursorRow - 1) * rowHeight;
    for (int y = 0; y < rowHeight; ++y)
        for (int x = 0; x < 8; ++x)
            if (x0 + x < SCREEN_W && y0 + y < SCREEN_H)
                screenPixels[y0 + y][x0 + x] = (g[y / 2] & (0x80 >> x)) ? 7 : 0;
    changes::markRect(x0, y0, x0 + 7, y0 + rowHeight - 1);
    host::screenChanged();
    if (++cursorColumn > 80) newLine();
}

void graphicsWrite(const std::string& text) {
    for (unsigned char c : text) {
        if (c == '\n') newLine();
        else if (c == '\r') cursorColumn = 1;
        else putCell(c);
    }
}

}  // namespace

void resetConsole() { cursorColumn = cursorRow = 1; }

void gotoxy(int column, int row) {
    if (column < 1 || row < 1) return;
    if (graphicsActive()) {
        cursorColumn = column > 80 ? 80 : column;
        cursorRow = row > textRows ? textRows : row;
    } else if (host::consoleIsTerminal()) {
        host::consoleWrite("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
    }
}

void clrscr() {
    if (graphicsActive()) {
        cleardevice();
        resetConsole();
    } else if (host::consoleIsTerminal()) {
        host::consoleWrite("\x1b[2J\x1b[H");
    }
}

int cprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatArgs(format, args);
    va_end(args);
    if (graphicsActive()) graphicsWrite(text);
    else host::consoleWrite(toUtf8(text));
    return static_cast<int>(text.size());
}

void exitProgram(int status) { host::exitProgram(status); }

}  // namespace platform
