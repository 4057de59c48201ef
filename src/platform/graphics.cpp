// The screen memory, palette and drawing primitives of the graphics layer.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/changes.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform {

// Keeps the picture as one palette index per pixel and turns drawing calls into writes to that
// array. Shapes are worked out here and reach memory mostly through draw::plot and draw::span,
// which clip and record the touched area in changes; floodfill, putimage and cleardevice write
// rows or the whole array themselves and do their own marking. Public drawing calls finish with
// host::screenChanged, so the host hears once per shape and not once per pixel. Colours, line
// style and current point live in one shared state that resetScreen restores, and initgraph has to
// succeed before graphicsActive reports true.
std::uint8_t screenPixels[480][640];
// Six-bit colour values, one per pixel index. Changing an entry recolours the pixels that hold its
// index without touching screenPixels.
std::uint8_t paletteValues[16];

// Tokens for the register calls: the driver and fonts are compiled in, so these only name them.
const unsigned char EGAVGA_driver[] = "EGAVGA";
const unsigned char triplex_font[] = "TRIP";
const unsigned char small_font[] = "LITT";
const unsigned char sansserif_font[] = "SANS";

namespace {

// Entry 6 holds 20 and not 6: egaToRgb turns 20 into 0xAA5500, a brown, where 6 would give
// 0xAAAA00.
constexpr std::uint8_t startPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

struct DrawState {
    int color = 15;
    int fillColor = 15;
    int lineStyle = SOLID_LINE;
    int thickness = NORM_WIDTH;
    int curX = 0, curY = 0;
};
DrawState state;
// Holds the latest result until graphresult reads it, which sets it back to grOk.
int lastResult = grOk;
bool graphicsUp = false;
// Kept at file level because grapherrormsg hands out its c_str(); that pointer lasts only until
// the next failed initgraph changes the text.
std::string failureText;

bool onScreen(int x, int y) { return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H; }

// Visits the pixels of the line from (x1, y1) to (x2, y2), both ends included, in order, with
// their step number from 0.
template <typename Visit>
void walkLine(int x1, int y1, int x2, int y2, Visit visit) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // Bresenham's method: dy is kept negative, and err tells which axis is due. For (0,0) to
    // (3,1), err starts at 2 and the visits are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (int step = 0;; ++step) {
        visit(x1, y1, step);
        if (x1 == x2 && y1 == y2) break;
        // Both tests below must use this one value, taken before err changes; when both pass, the
        // step is diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Dotted thick lines: 3 pixels across the line's main direction, pattern two on, two off.
void styledLine(int x1, int y1, int x2, int y2) {
    if (state.lineStyle == SOLID_LINE && state.thickness == NORM_WIDTH) {
        draw::solidLine(x1, y1, x2, y2, state.color);
        return;
    }
    // The extra pixels of a thick line go sideways for a steep line and up and down for a flat
    // one; laid along the main direction they would overlap the line and not widen it.
    bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    int half = state.thickness == THICK_WIDTH ? 1 : 0;
    walkLine(x1, y1, x2, y2, [&](int x, int y, int step) {
        // Reads the mask from its top bit: steps 0 and 1 shift by 15 and 14 and give 1, steps 2
        // and 3 give 0, and the pattern repeats every 16 steps.
        bool on = state.lineStyle == SOLID_LINE || ((0xCCCCu >> (15 - step % 16)) & 1u);
        if (!on) return;
        for (int k = -half; k <= half; ++k) {
            if (steep) draw::plot(x + k, y, state.color);
            else draw::plot(x, y + k, state.color);
        }
    });
}

// Is (px, py) inside the ellipse centred at the origin with radii rx, ry?
bool insideEllipse(long px, long py, long rx, long ry) {
    // With a zero radius the product test below would accept pixels far off the axis, so only the
    // centre counts.
    if (rx <= 0 || ry <= 0) return px == 0 && py == 0;
    // The ellipse equation multiplied out to stay in whole numbers. With radii 4 and 2, (2,1)
    // gives 16 + 16 = 32, within 64, while (4,1) gives 64 + 16 = 80 and is outside.
    return px * px * ry * ry + py * py * rx * rx <= rx * rx * ry * ry;
}

// Plots the outline of an ellipse, optionally only the part between two angles (degrees,
// counter-clockwise, y up).
void ellipseOutline(int cx, int cy, int rx, int ry, double from, double to, int color) {
    double rmax = rx > ry ? rx : ry;
    // Enough steps that a full turn advances less than a pixel at a time (about 6.28 r of arc over
    // more than 8 r steps), so the outline has no gaps. The added 16 keeps the count above zero
    // for radius 0, as the loop divides by it.
    int steps = static_cast<int>(8 * rmax) + 16;
    double span = to - from;
    for (int i = 0; i <= steps; ++i) {
        double a = (from + span * i / steps) * M_PI / 180.0;
        int x = cx + static_cast<int>(std::lround(rx * std::cos(a)));
        // Subtracted because screen rows count downwards while the angles run counter-clockwise
        // with y up.
        int y = cy - static_cast<int>(std::lround(ry * std::sin(a)));
        draw::plot(x, y, color);
    }
}

// Shifts a by whole turns into the 360 degrees that start at from, then compares with to. For a
// sector from 300 to 420, 30 becomes 390 and is inside; 100 becomes 460 and is not. The caller
// must already have raised to to at least from.
bool angleWithin(double a, double from, double to) {
    while (a < from) a += 360;
    while (a >= from + 360) a -= 360;
    return a <= to;
}

}  // namespace

// ---- shared helpers ---------------------------------------------------------------------

std::uint32_t egaToRgb(int value) {
    value &= 63;
    // Bits 2, 1 and 0 add 0xAA to red, green and blue, and bits 5, 4 and 3 add 0x55. So 56 (binary
    // 111000) gives 0x555555 and 63 gives white.
    std::uint32_t r = ((value >> 2) & 1) * 0xAA + ((value >> 5) & 1) * 0x55;
    std::uint32_t g = ((value >> 1) & 1) * 0xAA + ((value >> 4) & 1) * 0x55;
    std::uint32_t b = (value & 1) * 0xAA + ((value >> 3) & 1) * 0x55;
    return (r << 16) | (g << 8) | b;
}

void visiblePalette(std::uint32_t out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = egaToRgb(paletteValues[i]);
}

void resetScreen() {
    std::memset(screenPixels, 0, sizeof screenPixels);
    std::memcpy(paletteValues, startPalette, sizeof paletteValues);
    changes::markScreen();
    for (int i = 0; i < 16; ++i) changes::markPaletteEntry(i);
    // A fresh DrawState brings back the member defaults: colour 15, solid normal line, current
    // point (0, 0).
    state = DrawState{};
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    graphicsUp = false;
    lastResult = grOk;
}

bool graphicsActive() { return graphicsUp; }

namespace draw {

void plot(int x, int y, int color) {
    if (!onScreen(x, y)) return;
    // Four bits keep the stored value a valid index into the 16 palette entries; colour 17 is
    // stored as 1.
    screenPixels[y][x] = static_cast<std::uint8_t>(color & 15);
    // Only records the change. The calling primitive tells the host once its whole shape is done.
    changes::markPixel(x, y);
}

void span(int x1, int x2, int y, int color) {
    if (y < 0 || y >= SCREEN_H) return;
    if (x1 > x2) std::swap(x1, x2);
    if (x1 < 0) x1 = 0;
    if (x2 >= SCREEN_W) x2 = SCREEN_W - 1;
    // A run wholly off one side ends up reversed by the clipping: 700 to 800 becomes 700 to 639.
    // Without this return the length below would be wrong.
    if (x1 > x2) return;
    std::memset(&screenPixels[y][x1], color & 15, static_cast<std::size_t>(x2 - x1) + 1);
    changes::markRect(x1, y, x2, y);
}

void solidLine(int x1, int y1, int x2, int y2, int color) {
    walkLine(x1, y1, x2, y2, [color](int x, int y, int) { plot(x, y, color); });
}

}  // namespace draw

// ---- start and end ----------------------------------------------------------------------

int registerbgidriver(const void* driver) {
    // Compares the address, not the text, so only the array defined above is accepted.
    if (driver != EGAVGA_driver) return lastResult = grInvalidDriver;
    return 0;
}

int registerbgifont(const void* font) {
    if (font == triplex_font) return TRIPLEX_FONT;
    if (font == small_font) return SMALL_FONT;
    if (font == sansserif_font) return SANS_SERIF_FONT;
    return lastResult = -13;  // grInvalidFontNum
}

void initgraph(int* driver, int* mode, const char* /*path*/) {
    // Runs before the display is opened, so a failed start also leaves graphicsUp false and
    // closegraph then does nothing.
    resetScreen();
    resetConsole();
    std::string reason;
    if (!host::openDisplay(reason)) {
        failureText = "Graphics hardware not detected (" + reason + ")";
        lastResult = grNotDetected;
        if (driver) *driver = grNotDetected;
        return;
    }
    graphicsUp = true;
    lastResult = grOk;
    if (driver) *driver = 9;  // VGA
    if (mode) *mode = 2;      // VGAHI, 640 x 480
    host::screenChanged();
}

int graphresult() {
    // Reading clears the result, so a caller that needs the code twice must keep it; a second call
    // returns grOk.
    int r = lastResult;
    lastResult = grOk;
    return r;
}

const char* grapherrormsg(int code) {
    switch (code) {
        case grOk: return "No error";
        case grNoInitGraph: return "(BGI) graphics not installed";
        case grNotDetected:
            return failureText.empty() ? "Graphics hardware not detected" : failureText.c_str();
        case grNoLoadMem: return "Not enough memory to load driver";
        case grInvalidDriver: return "Invalid graphics driver file";
        default: return "Graphics error";
    }
}

void closegraph() {
    if (!graphicsUp) return;
    graphicsUp = false;
    host::closeDisplay();
}

// ---- palette and screen -------------------------------------------------------------------

namespace {

// An entry that keeps its value changes nothing on the display: the waits set entry 2 on
// every poll.
void setEntry(int index, int value) {
    const auto v = static_cast<std::uint8_t>(value & 63);
    if (paletteValues[index] == v) return;
    paletteValues[index] = v;
    changes::markPaletteEntry(index);
    host::screenChanged();
}

}  // namespace

void setpalette(int index, int value) {
    if (index < 0 || index > 15) return;
    setEntry(index, value);
}

void setbkcolor(int c) {
    if (c < 0 || c > 15) return;
    // Copies the value of entry c into entry 0, so pixels with index 0 change colour at once. For
    // c == 0 it uses value 0, since copying entry 0 onto itself could never bring black back.
    setEntry(0, c == 0 ? 0 : paletteValues[c]);
}

void getpalette(palettetype* palette) {
    palette->size = 16;
    for (int i = 0; i < 16; ++i) palette->colors[i] = static_cast<signed char>(paletteValues[i]);
}

void cleardevice() {
    std::memset(screenPixels, 0, sizeof screenPixels);
    changes::markScreen();
    state.curX = state.curY = 0;
    host::screenChanged();
}

// Reads outside the screen give 0, which getimage relies on for areas that hang over an edge.
int getpixel(int x, int y) { return onScreen(x, y) ? screenPixels[y][x] : 0; }

void putpixel(int x, int y, int color) {
    draw::plot(x, y, color);
    host::screenChanged();
}

// ---- drawing --------------------------------------------------------------------------------

void setcolor(int c) { state.color = c & 15; }
int getcolor() { return state.color; }
void setfillstyle(int /*pattern*/, int color) { state.fillColor = color & 15; }
// Reports a solid fill whatever was set, because setfillstyle ignores its pattern.
void getfillsettings(fillsettingstype* fill) { *fill = {SOLID_FILL, state.fillColor}; }
void getlinesettings(linesettingstype* lines) { *lines = {state.lineStyle, 0, state.thickness}; }
int getx() { return state.curX; }
int gety() { return state.curY; }

void setlinestyle(int style, unsigned /*pattern*/, int thickness) {
    state.lineStyle = style == DOTTED_LINE ? DOTTED_LINE : SOLID_LINE;
    state.thickness = thickness == THICK_WIDTH ? THICK_WIDTH : NORM_WIDTH;
}

void line(int x1, int y1, int x2, int y2) {
    styledLine(x1, y1, x2, y2);
    host::screenChanged();
}

void moveto(int x, int y) {
    state.curX = x;
    state.curY = y;
}

void lineto(int x, int y) {
    line(state.curX, state.curY, x, y);
    moveto(x, y);
}

void bar(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    for (int y = top < 0 ? 0 : top; y <= bottom && y < SCREEN_H; ++y)
        draw::span(left, right, y, state.fillColor);
    host::screenChanged();
}

void circle(int cx, int cy, int r) {
    if (r < 0) return;
    // Midpoint circle: one eighth is walked from (r, 0) until y passes x, and the sign of err
    // decides whether x shrinks. For r = 5 the points are (5,0), (5,1), (5,2), (4,3), each
    // mirrored eight ways below.
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& p : pts) draw::plot(cx + p[0], cy + p[1], state.color);
        ++y;
        if (err < 0) err += 2 * y + 1;
        else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    host::screenChanged();
}

void fillellipse(int cx, int cy, int rx, int ry) {
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx)
            if (insideEllipse(dx, dy, rx, ry)) draw::plot(cx + dx, cy + dy, state.fillColor);
    // Drawn after the fill so the outline colour stays on top at the rim.
    ellipseOutline(cx, cy, rx, ry, 0, 360, state.color);
    host::screenChanged();
}

void sector(int cx, int cy, int startAngle, int endAngle, int rx, int ry) {
    double from = startAngle, to = endAngle;
    while (to < from) to += 360;
    for (int dy = -ry; dy <= ry; ++dy)
        for (int dx = -rx; dx <= rx; ++dx) {
            if (!insideEllipse(dx, dy, rx, ry)) continue;
            // Scaling by the opposite radius gives the same kind of angle that ellipseOutline
            // steps through, so fill, arc and the two straight edges meet. With rx 40 and ry 20,
            // the pixel (28, -14) gives atan2(560, 560), which is 45 degrees.
            double a = std::atan2(-static_cast<double>(dy) * rx, static_cast<double>(dx) * ry) * 180.0 / M_PI;
            // The centre has no direction of its own but belongs to any sector, so it skips the
            // angle test.
            if ((dx == 0 && dy == 0) || angleWithin(a, from, to))
                draw::plot(cx + dx, cy + dy, state.fillColor);
        }
    ellipseOutline(cx, cy, rx, ry, from, to, state.color);
    for (double a : {from, to}) {
        double rad = a * M_PI / 180.0;
        draw::solidLine(cx, cy, cx + static_cast<int>(std::lround(rx * std::cos(rad))),
                        cy - static_cast<int>(std::lround(ry * std::sin(rad))), state.color);
    }
    host::screenChanged();
}

void floodfill(int x, int y, int border) {
    border &= 15;
    int fill = state.fillColor;
    if (!onScreen(x, y) || screenPixels[y][x] == border) return;
    // Scan-line fill with an explicit stack, so even a whole-screen fill uses no recursion.
    // A pixel is seen when it carries this fill's number; no fill has to clear the marks.
    static std::vector<std::uint32_t> seenBy(static_cast<std::size_t>(SCREEN_W) * SCREEN_H, 0);
    static std::uint32_t fillNumber = 0;
    // Marks start at 0 and fills at 1, so old marks never match the current number. When the
    // counter wraps to 0, marks from long ago could match again, so they are wiped and counting
    // restarts at 1.
    if (++fillNumber == 0) std::fill(seenBy.begin(), seenBy.end(), 0), fillNumber = 1;
    std::vector<std::pair<int, int>> stack{{x, y}};
    // Colour alone can't show what was visited: the fill passes over every colour except border,
    // including pixels that already have the fill colour.
    auto open = [&](int px, int py) {
        return onScreen(px, py) && seenBy[py * SCREEN_W + px] != fillNumber && screenPixels[py][px] != border;
    };
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // A seed may have been covered by another run since it was pushed, so it is tested again
        // here.
        if (!open(sx, sy)) continue;
        int l = sx, r = sx;
        while (open(l - 1, sy)) --l;
        while (open(r + 1, sy)) ++r;
        for (int i = l; i <= r; ++i) {
            seenBy[sy * SCREEN_W + i] = fillNumber;
            screenPixels[sy][i] = static_cast<std::uint8_t>(fill);
        }
        changes::markRect(l, sy, r, sy);
        // Pushes just the first pixel of each open stretch above and below; when popped, it grows
        // to both sides, also beyond l and r.
        for (int ny : {sy - 1, sy + 1})
            for (int i = l; i <= r; ++i)
                if (open(i, ny) && (i == l || !open(i - 1, ny))) stack.push_back({i, ny});
    }
    host::screenChanged();
}

// ---- images -------------------------------------------------------------------------------------
// Layout: width and height as two 16-bit little-endian numbers, then one index per pixel.

unsigned imagesize(int left, int top, int right, int bottom) {
    // Works for corners in either order. A 16 by 16 area needs 4 + 256 = 260 bytes.
    unsigned w = static_cast<unsigned>(std::abs(right - left) + 1);
    unsigned h = static_cast<unsigned>(std::abs(bottom - top) + 1);
    return 4 + w * h;
}

void getimage(int left, int top, int right, int bottom, void* buffer) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    int w = right - left + 1, h = bottom - top + 1;
    if (w <= 0 || h <= 0) return;
    // Low byte first: a width of 300 (0x012C) is stored as 0x2C, 0x01, and putimage puts it
    // together the same way.
    out[0] = static_cast<std::uint8_t>(w), out[1] = static_cast<std::uint8_t>(w >> 8);
    out[2] = static_cast<std::uint8_t>(h), out[3] = static_cast<std::uint8_t>(h >> 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[4 + y * w + x] = static_cast<std::uint8_t>(getpixel(left + x, top + y));
}

void putimage(int left, int top, const void* buffer, int op) {
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    const int w = in[0] | (in[1] << 8), h = in[2] | (in[3] << 8);
    // Clipped once: the visible columns x0..x1 and rows y0..y1 of the image.
    const int x0 = std::max(0, -left), x1 = std::min(w, SCREEN_W - left);
    // The upper limits are exclusive. An image 20 wide at left = -5 shows its columns 5 to 19, and
    // at left = 630 its columns 0 to 9.
    const int y0 = std::max(0, -top), y1 = std::min(h, SCREEN_H - top);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* src = in + 4 + static_cast<std::size_t>(y) * w + x0;
        // From the first visible column: an image that starts left of the screen has no row
        // address of its own there.
        std::uint8_t* dst = &screenPixels[top + y][left + x0];
        if (op == XOR_PUT) {
            // Putting the same image twice at the same place restores what was there, since a
            // second XOR undoes the first.
            for (int x = 0; x < x1 - x0; ++x) dst[x] = static_cast<std::uint8_t>(dst[x] ^ src[x]);
        } else if (x1 > x0) {
            std::memcpy(dst, src, static_cast<std::size_t>(x1 - x0));
        }
    }
    changes::markRect(left + x0, top + y0, left + x1 - 1, top + y1 - 1);
    host::screenChanged();
}

}  // namespace platform
