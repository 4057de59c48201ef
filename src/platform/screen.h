// The screen memory and palette shared by the drawing code and the hosts that show them.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One palette index per pixel, row by row, 640 x 480.
extern std::uint8_t screenPixels[480][640];
// The 16 palette entries as 6-bit EGA values.
extern std::uint8_t paletteValues[16];

// 0xRRGGBB of a 6-bit EGA value: bits 2,1,0 add 0xAA of red, green, blue; bits 5,4,3 0x55.
std::uint32_t egaToRgb(int value);
// The palette entries as 0xRRGGBB, in the order of the indices.
void visiblePalette(std::uint32_t out[16]);
// Back to the start-up palette, a black screen and default drawing state, graphics down.
void resetScreen();
// True from a successful initgraph until closegraph.
bool graphicsActive();
// The console's text cursor and the mouse driver back to their start (a fresh host does this).
void resetConsole();
void resetMouseDriver();
// Pixels of the font glyph for a CP437 code: 8 bytes, top row first, bit 7 leftmost.
const std::uint8_t* bitmapGlyph(unsigned char code);
// The Unicode character that a CP437 code stands for (control codes as their glyphs).
char32_t cp437ToUnicode(unsigned char code);
// The CP437 code of a Unicode character, or -1 when the code page has none.
int unicodeToCp437(char32_t ch);
// The key codes of typed UTF-8 text: its characters in CP437, without the control characters
// (those keys arrive as key presses) and those the code page lacks. A byte that starts no
// valid sequence stands for itself (Latin-1), so no key is lost to a malformed string.
std::vector<int> typedTextCodes(const char* utf8);

}  // namespace platform
