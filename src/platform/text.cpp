// Text drawing: the 8 x 8 bitmap font and the three stroked Hershey fonts.
#include <algorithm>

#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace platform {
namespace {

struct TextState {
    int font = DEFAULT_FONT;
    int size = 1;
    int horiz = LEFT_TEXT;
    int vert = TOP_TEXT;
};
TextState text;

// Pixels per design unit, num / den, kept exact so that long strings do not drift.
struct Scale {
    long num, den;
};

// The stroked sizes 1..10 as factors of the design size.
constexpr Scale sizeFactors[10] = {{3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3},
                                   {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}};
// Design units a capital rises at factor 1, by stroked font: triplex, small, sans serif.
constexpr int designCapHeight[3] = {21, 6, 21};

// File units from the font's top line down to the top of a capital. The layouts put text
// by that top line, which leaves room above the capitals (the mouse label's erase box and
// the menu buttons sit a quarter of a capital lower than y).
constexpr int topLineGap = 6;

// Design units added to each glyph's advance, half on each side, by stroked font; the glyph
// shapes stay as drawn. The Hershey triplex is set wider than the layouts allow (the title
// must fit the screen at size 7), so it is tracked tighter. The small font is set narrower
// than its labels need: "PELIT    MK" and the double-up lines leave room between their
// words for figures, so it is tracked wider and its space is wider still.
constexpr int designTracking[3] = {-2, 2, 0};
// The advance of the space in design units by stroked font; 0 keeps the font's own.
constexpr int designSpace[3] = {0, 22, 0};

// a / d rounded to the nearest integer, halves upwards, for any sign of a (d > 0).
int roundDiv(long a, long d) {
    long twice = 2 * a + d, d2 = 2 * d;
    long q = twice / d2;
    if (twice % d2 != 0 && twice < 0) --q;
    return static_cast<int>(q);
}

bool stroked() { return text.font != DEFAULT_FONT; }

const fonts::StrokeFont& strokeFont() { return fonts::strokeFonts[text.font - 1]; }

// The factor that maps the current stroked font's design units to pixels.
Scale strokeScale() {
    const fonts::StrokeFont& f = strokeFont();
    const Scale size = sizeFactors[text.size - 1];
    return {size.num * designCapHeight[text.font - 1], size.den * (f.baseLine - f.capTop)};
}

// Where a glyph's advance begins, and how far it advances, in design units.
long glyphLeft(const fonts::StrokeGlyph& g) { return g.left - designTracking[text.font - 1] / 2; }
long glyphAdvance(const fonts::StrokeGlyph& g) {
    const int space = designSpace[text.font - 1];
    if (space != 0 && g.count == 0) return space;
    return g.right - g.left + designTracking[text.font - 1];
}

// The glyph of a byte; bytes the font lacks lay out (and draw) as the inkless space.
const fonts::StrokeGlyph& strokeGlyph(const fonts::StrokeFont& f, unsigned char c) {
    int index = c - fonts::strokeFirst;
    if (index < 0 || index >= fonts::strokeCount) index = 0;
    return f.glyphs[index];
}

// A design x of a glyph as pixels right of the glyph's pen.
int glyphPixel(const fonts::StrokeGlyph& g, long x, Scale sc) {
    return roundDiv((x - glyphLeft(g)) * sc.num, sc.den);
}

// Design units the string advances in the current stroked font.
long strokeAdvance(const char* s) {
    const fonts::StrokeFont& f = strokeFont();
    long pen = 0;
    for (; *s; ++s) pen += glyphAdvance(strokeGlyph(f, static_cast<unsigned char>(*s)));
    return pen;
}

// The running pen, kept exact in design units, is rounded to a whole pixel once per
// character, as the PC library's current position moved by whole pixels: so a character has
// the same pixels wherever it stands, and a long string does not drift.
int penPixel(long pen, Scale sc) { return roundDiv(pen * sc.num, sc.den); }

// The x range of the string's ink in pixels from its start; the advance when inkless.
void strokeInkExtent(const char* s, Scale sc, int& lo, int& hi) {
    const fonts::StrokeFont& f = strokeFont();
    long pen = 0;
    lo = 0;
    hi = -1;
    for (; *s; ++s) {
        const fonts::StrokeGlyph& g = strokeGlyph(f, static_cast<unsigned char>(*s));
        if (g.inkLeft <= g.inkRight) {
            const int a = penPixel(pen, sc) + glyphPixel(g, g.inkLeft, sc);
            const int b = penPixel(pen, sc) + glyphPixel(g, g.inkRight, sc);
            const bool first = hi < lo;
            lo = first ? a : std::min(lo, a);
            hi = first ? b : std::max(hi, b);
        }
        pen += glyphAdvance(g);
    }
    if (hi < lo) {
        lo = 0;
        hi = penPixel(pen, sc);
    }
}

// Strokes one glyph whose pen stands at pixel penX, on the origin line oy; y is doubled so
// that a reference line between two units stays exact.
void strokeGlyphAt(const fonts::StrokeFont& f, const fonts::StrokeGlyph& g, int penX, int oy, long ref2,
                   Scale sc, int color) {
    bool down = false, joined = false;
    int lastX = 0, lastY = 0;
    for (int i = g.first, end = g.first + g.count; i < end; ++i) {
        const fonts::StrokePoint p = f.points[i];
        if (p.x == fonts::penUp) {
            if (down && !joined) draw::plot(lastX, lastY, color);
            down = false;
            continue;
        }
        const int x = penX + glyphPixel(g, p.x, sc);
        const int y = oy + roundDiv((2L * p.y - ref2) * sc.num, 2 * sc.den);
        if (down) draw::solidLine(lastX, lastY, x, y, color);
        joined = down;
        down = true;
        lastX = x;
        lastY = y;
    }
    if (down && !joined) draw::plot(lastX, lastY, color);
}

// Draws a string in the current stroked font with the current justification: its ink starts,
// is centred or ends at x.
void drawStroked(int x, int y, const char* s, int color) {
    const fonts::StrokeFont& f = strokeFont();
    const Scale sc = strokeScale();
    int lo, hi;
    strokeInkExtent(s, sc, lo, hi);
    int pen = x - lo;  // the string's origin
    if (text.horiz == CENTER_TEXT) pen = x - roundDiv(lo + hi, 2);
    if (text.horiz == RIGHT_TEXT) pen = x - hi;
    long ref2 = 2L * (f.capTop - topLineGap);
    if (text.vert == BOTTOM_TEXT) ref2 = 2L * f.baseLine;
    if (text.vert == CENTER_TEXT) ref2 = long(f.capTop) + f.baseLine;
    for (long design = 0; *s; ++s) {
        const fonts::StrokeGlyph& g = strokeGlyph(f, static_cast<unsigned char>(*s));
        strokeGlyphAt(f, g, pen + penPixel(design, sc), y, ref2, sc, color);
        design += glyphAdvance(g);
    }
}

// Draws the set bits of one bitmap glyph as size x size blocks, a run of bits at a time.
void drawCell(const std::uint8_t* glyph, int left, int top, int size, int color) {
    for (int row = 0; row < 8; ++row) {
        const unsigned bits = glyph[row];
        for (int b = 0; b < 8;) {
            if (!(bits & (0x80u >> b))) {
                ++b;
                continue;
            }
            int e = b;
            while (e + 1 < 8 && (bits & (0x80u >> (e + 1)))) ++e;
            for (int dy = 0; dy < size; ++dy)
                draw::span(left + b * size, left + (e + 1) * size - 1, top + row * size + dy, color);
            b = e + 1;
        }
    }
}

// Draws a string in the bitmap font with the current justification; only set bits are drawn.
// A character that does not fit on the screen whole is left out, as the PC library did: the
// help viewer paints over only the whole characters right of its text column.
void drawBitmap(int x, int y, const char* s, int color) {
    const int cell = 8 * text.size;
    const int width = textwidth(s);
    int left = x;
    if (text.horiz == CENTER_TEXT) left = x - width / 2;
    if (text.horiz == RIGHT_TEXT) left = x - width;
    int top = y;
    if (text.vert == BOTTOM_TEXT) top = y - cell + 1;
    if (text.vert == CENTER_TEXT) top = y - cell / 2;
    if (top < 0 || top + cell > SCREEN_H) return;
    for (; *s && left + cell <= SCREEN_W; ++s, left += cell)
        if (left >= 0)
            drawCell(fonts::bitmapFont[static_cast<unsigned char>(*s)], left, top, text.size, color);
}

}  // namespace

// Unknown fonts become the bitmap font; sizes clamp to 1..10.
void settextstyle(int font, int /*direction: only horizontal text occurs*/, int size) {
    text.font = (font >= DEFAULT_FONT && font <= SANS_SERIF_FONT) ? font : DEFAULT_FONT;
    // Above 10 the cells would only slow things down; the PC library stops there too.
    text.size = size < 1 ? 1 : size > 10 ? 10 : size;
}

// Out-of-range values leave that direction as it was.
void settextjustify(int horiz, int vert) {
    if (horiz >= LEFT_TEXT && horiz <= RIGHT_TEXT) text.horiz = horiz;
    if (vert >= BOTTOM_TEXT && vert <= TOP_TEXT) text.vert = vert;
}

void gettextsettings(textsettingstype* settings) {
    *settings = {text.font, HORIZ_DIR, text.size, text.horiz, text.vert};
}

// Draws the text in the current colour, placed at (x, y) by the current justification.
void outtextxy(int x, int y, const char* s) {
    if (!s || !*s) return;
    if (stroked()) drawStroked(x, y, s, getcolor());
    else drawBitmap(x, y, s, getcolor());
    host::screenChanged();
}

// The advance of the laid-out text: the glyph extents summed, or 8 x size a character.
int textwidth(const char* s) {
    if (!s) return 0;
    if (stroked()) return penPixel(strokeAdvance(s), strokeScale());
    long n = 0;
    while (s[n]) ++n;
    return static_cast<int>(n * 8 * text.size);
}

// The height of a capital, or of a bitmap cell.
int textheight(const char* /*text: the height does not depend on it*/) {
    if (!stroked()) return 8 * text.size;
    const fonts::StrokeFont& f = strokeFont();
    const Scale sc = strokeScale();
    return roundDiv((f.baseLine - f.capTop) * sc.num, sc.den);
}

}  // namespace platform
