// Build-time generator: turns the console font and three Hershey fonts into a C++ source
// of constant arrays, so that the program reads no font file when it runs.
// Usage: makefonts <vga8.psf> <rowmant.jhf> <rowmans.jhf> <futural.jhf> <out.cpp>
#include "../src/platform/fonts.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::fonts::cp437Unicode;
using platform::fonts::strokeCount;

using Bitmap = std::array<std::uint8_t, 8>;

// Prints the message and ends the build step with a failure.
[[noreturn]] void fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("makefonts: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    std::exit(1);
}

// The whole file as bytes; fails when it cannot be read.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot open %s", path.c_str());
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) fail("cannot read %s", path.c_str());
    return data.str();
}

// ---- the console font ------------------------------------------------------------------

// The console font files name these code page characters by neighbouring code points.
const std::map<char32_t, char32_t> unicodeAliases = {
    {0x25BA, 0x25B6},  // black right-pointing pointer -> triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer -> triangle
};

// Glyphs the Uni2 console font leaves out; these are the VGA ROM's 8 x 8 shapes.
const std::map<char32_t, Bitmap> missingGlyphs = {
    {0x20A7, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta sign
    {0x2310, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not sign
    {0x221E, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {0x2229, {0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // intersection
    {0x2261, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
};

// The 256 CP437 glyphs of a PSF1 font with a Unicode table and 8-byte glyphs.
std::vector<Bitmap> parsePsf(const std::string& path) {
    const std::string data = readFile(path);
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() < 4 || byte(0) != 0x36 || byte(1) != 0x04) fail("%s: not a PSF1 font", path.c_str());
    const unsigned mode = byte(2), height = byte(3);
    const std::size_t glyphs = (mode & 0x01) ? 512 : 256;
    if (height != 8) fail("%s: glyphs are %u rows, not 8", path.c_str(), height);
    if (!(mode & 0x06)) fail("%s: no Unicode table", path.c_str());
    const std::size_t tableStart = 4 + glyphs * 8;
    if (data.size() < tableStart) fail("%s: truncated glyph data", path.c_str());

    std::map<char32_t, std::size_t> glyphOf;  // first glyph that claims a code point
    std::size_t pos = tableStart;
    for (std::size_t g = 0; g < glyphs; ++g) {
        bool inSequence = false;  // 0xFFFE starts combining sequences, which we skip
        for (;;) {
            if (pos + 2 > data.size()) fail("%s: truncated Unicode table", path.c_str());
            const unsigned u = byte(pos) | byte(pos + 1) << 8;
            pos += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) inSequence = true;
            else if (!inSequence) glyphOf.emplace(u, g);
        }
    }

    std::vector<Bitmap> out(256, Bitmap{});
    for (int code = 1; code < 256; ++code) {
        char32_t u = cp437Unicode[code];
        auto it = glyphOf.find(u);
        if (it == glyphOf.end() && unicodeAliases.contains(u)) it = glyphOf.find(unicodeAliases.at(u));
        if (it != glyphOf.end()) {
            for (int row = 0; row < 8; ++row) out[code][row] = byte(4 + it->second * 8 + row);
        } else if (missingGlyphs.contains(u)) {
            out[code] = missingGlyphs.at(u);
        } else {
            fail("%s: no glyph for CP437 code %d (U+%04X)", path.c_str(), code, unsigned(u));
        }
    }
    return out;
}

// ---- the Hershey fonts -----------------------------------------------------------------

struct StrokeFontData {
    std::vector<platform::fonts::StrokeGlyph> glyphs;
    std::vector<platform::fonts::StrokePoint> points;
    int capTop = 0, baseLine = 0;
};

// The next glyph record's 8 header characters and 2 x count data characters, joining
// continuation lines; false at the end of the file.
bool nextRecord(const std::string& data, std::size_t& pos, std::string& header, std::string& body,
                const std::string& path, int& line) {
    while (pos < data.size() && (data[pos] == '\n' || data[pos] == '\r')) {
        line += data[pos] == '\n';
        ++pos;
    }
    if (pos >= data.size()) return false;
    const int start = line;  // messages name the line the record starts on
    if (pos + 8 > data.size()) fail("%s:%d: truncated glyph header", path.c_str(), start);
    header = data.substr(pos, 8);
    pos += 8;
    const std::string number = header.substr(0, 5), countText = header.substr(5, 3);
    char* end = nullptr;
    std::strtol(number.c_str(), &end, 10);
    if (number.find_first_not_of(' ') == std::string::npos || *end != '\0')
        fail("%s:%d: bad glyph number '%s'", path.c_str(), start, number.c_str());
    const long count = std::strtol(countText.c_str(), &end, 10);
    if (countText.find_first_not_of(' ') == std::string::npos || *end != '\0' || count < 1)
        fail("%s:%d: bad vertex count '%s'", path.c_str(), start, countText.c_str());
    body.clear();
    while (body.size() < std::size_t(count) * 2) {
        if (pos >= data.size()) fail("%s:%d: glyph data ends early", path.c_str(), start);
        const char c = data[pos++];
        if (c == '\r') continue;
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c < ' ' || c > '~') fail("%s:%d: bad character in glyph data", path.c_str(), start);
        body += c;
    }
    if (pos < data.size() && data[pos] != '\n' && data[pos] != '\r')
        fail("%s:%d: more data than the vertex count says", path.c_str(), start);
    return true;
}

// Adds one glyph's vertices to the font, with its extent and ink range.
void addGlyph(StrokeFontData& font, const std::string& body) {
    platform::fonts::StrokeGlyph glyph{};
    glyph.first = static_cast<std::uint16_t>(font.points.size());
    glyph.left = static_cast<std::int8_t>(body[0] - 'R');
    glyph.right = static_cast<std::int8_t>(body[1] - 'R');
    int inkLeft = 127, inkRight = -127;
    for (std::size_t i = 2; i < body.size(); i += 2) {
        if (body[i] == ' ' && body[i + 1] == 'R') {
            font.points.push_back({platform::fonts::penUp, 0});
            continue;
        }
        const int x = body[i] - 'R', y = body[i + 1] - 'R';
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        font.points.push_back({static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
    }
    glyph.count = static_cast<std::uint16_t>(font.points.size() - glyph.first);
    glyph.inkLeft = static_cast<std::int8_t>(inkLeft);
    glyph.inkRight = static_cast<std::int8_t>(inkRight);
    // The triplex 'J' of the data carries an empty extent ("JJ"), which would stack the next
    // letter on it; a glyph with ink but no advance gets its ink range plus two units a side.
    if (glyph.right <= glyph.left && inkLeft <= inkRight) {
        glyph.left = static_cast<std::int8_t>(inkLeft - 2);
        glyph.right = static_cast<std::int8_t>(inkRight + 2);
    }
    font.glyphs.push_back(glyph);
}

// The first strokeCount glyphs of a .jhf file (ASCII 32 onwards), and the top and base of 'H'.
StrokeFontData parseJhf(const std::string& path) {
    const std::string data = readFile(path);
    StrokeFontData font;
    std::size_t pos = 0;
    int line = 1;
    std::string header, body;
    while (int(font.glyphs.size()) < strokeCount && nextRecord(data, pos, header, body, path, line))
        addGlyph(font, body);
    if (int(font.glyphs.size()) < strokeCount)
        fail("%s: %zu glyphs, %d needed", path.c_str(), font.glyphs.size(), strokeCount);
    if (font.points.size() > 65535) fail("%s: too many vertices", path.c_str());
    // Bytes the font lacks are drawn as the space, so it must leave no ink.
    if (font.glyphs[0].count != 0) fail("%s: the first glyph is not an empty space", path.c_str());

    const auto& h = font.glyphs['H' - platform::fonts::strokeFirst];
    int top = 127, bottom = -127;
    for (int i = h.first; i < h.first + h.count; ++i) {
        if (font.points[i].x == platform::fonts::penUp) continue;
        top = std::min<int>(top, font.points[i].y);
        bottom = std::max<int>(bottom, font.points[i].y);
    }
    if (top >= bottom) fail("%s: the glyph for 'H' has no height", path.c_str());
    font.capTop = top;
    font.baseLine = bottom;
    return font;
}

// ---- output ----------------------------------------------------------------------------

void writeBitmap(std::FILE* out, const std::vector<Bitmap>& glyphs) {
    std::fputs("const std::uint8_t bitmapFont[256][8] = {\n", out);
    for (int code = 0; code < 256; ++code) {
        std::fputs("    {", out);
        for (int row = 0; row < 8; ++row)
            std::fprintf(out, "0x%02X%s", glyphs[code][row], row < 7 ? ", " : "");
        std::fprintf(out, "},  // %02X\n", code);
    }
    std::fputs("};\n\n", out);
}

void writeStrokeFont(std::FILE* out, const StrokeFontData& font, const char* name) {
    std::fprintf(out, "const StrokePoint %sPoints[] = {", name);
    for (std::size_t i = 0; i < font.points.size(); ++i)
        std::fprintf(out, "%s{%d,%d},", i % 12 ? "" : "\n    ", font.points[i].x, font.points[i].y);
    std::fprintf(out, "\n};\n\nconst StrokeGlyph %sGlyphs[%d] = {\n", name, strokeCount);
    for (int i = 0; i < strokeCount; ++i) {
        const auto& g = font.glyphs[i];
        std::fprintf(out, "    {%u, %u, %d, %d, %d, %d},  // '%c'\n", g.first, g.count, g.left, g.right,
                     g.inkLeft, g.inkRight, char(platform::fonts::strokeFirst + i));
    }
    std::fputs("};\n\n", out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) fail("usage: makefonts <vga8.psf> <rowmant.jhf> <rowmans.jhf> <futural.jhf> <out.cpp>");
    const auto bitmap = parsePsf(argv[1]);
    const StrokeFontData fonts[3] = {parseJhf(argv[2]), parseJhf(argv[3]), parseJhf(argv[4])};
    const char* names[3] = {"triplex", "small", "sansSerif"};

    // Written beside the target and renamed, so a failed run leaves no half file behind.
    const std::string target = argv[5], temp = target + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "w");
    if (!out) fail("cannot write %s", temp.c_str());
    std::fprintf(out, "// Generated by tools/makefonts from %s, %s, %s and %s. Do not edit.\n", argv[1],
                 argv[2], argv[3], argv[4]);
    std::fputs("#include \"platform/fonts.h\"\n\nnamespace platform::fonts {\nnamespace {\n\n", out);
    for (int i = 0; i < 3; ++i) writeStrokeFont(out, fonts[i], names[i]);
    std::fputs("}  // namespace\n\n", out);
    writeBitmap(out, bitmap);
    std::fputs("const StrokeFont strokeFonts[3] = {\n", out);
    for (int i = 0; i < 3; ++i)
        std::fprintf(out, "    {%sGlyphs, %sPoints, %d, %d},\n", names[i], names[i], fonts[i].capTop,
                     fonts[i].baseLine);
    std::fputs("};\n\n}  // namespace platform::fonts\n", out);
    if (std::ferror(out) || std::fclose(out) != 0) fail("cannot write %s", temp.c_str());
    if (std::rename(temp.c_str(), target.c_str()) != 0) fail("cannot rename %s", temp.c_str());
    return 0;
}
