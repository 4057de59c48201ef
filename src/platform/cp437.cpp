// Code page 437: the console font's glyphs and the translation to and from Unicode.
#include "platform/fonts.h"
#include "platform/screen.h"

namespace platform {

const std::uint8_t* bitmapGlyph(unsigned char code) { return fonts::bitmapFont[code]; }

char32_t cp437ToUnicode(unsigned char code) { return fonts::cp437Unicode[code]; }

// ASCII control characters map to their own codes as well as their graphic glyphs do,
// because in DOS they are the same bytes (a typed Enter or Backspace is 13 or 8).
int unicodeToCp437(char32_t ch) {
    if (ch <= 0x7F) return static_cast<int>(ch);
    for (int code = 0; code < 256; ++code)
        if (fonts::cp437Unicode[code] == ch) return code;
    return -1;
}

}  // namespace platform
