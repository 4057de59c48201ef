// Code page 437: the console font's glyphs and the translation to and from Unicode.
#include <string>

#include "platform/fonts.h"
#include "platform/platform.h"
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

namespace {

// The next character of UTF-8 text, or the byte itself where no valid sequence starts.
char32_t nextChar(const unsigned char*& p) {
    unsigned char b = *p++;
    int more = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b < 0x80 || more == 0) return b;
    char32_t c = b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80) return b;
        c = c << 6 | (p[i] & 0x3F);
    }
    p += more;
    return c;
}

}  // namespace

std::string cp437Text(const char* utf8) {
    std::string text;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        char32_t c = nextChar(p);
        int code = c == U'\u2013' || c == U'\u2014' ? '-' : unicodeToCp437(c);  // the font has no dashes
        text += static_cast<char>(code > 0 ? code : '?');
    }
    return text;
}

std::vector<int> typedTextCodes(const char* utf8) {
    std::vector<int> codes;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        char32_t c = nextChar(p);
        if (c < 0x20 || c == 0x7F) continue;
        int code = unicodeToCp437(c);
        if (code > 0) codes.push_back(code);
    }
    return codes;
}

}  // namespace platform
