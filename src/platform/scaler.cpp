// The CPU scaling of the picture to the window: per-size tables of each window column's and
// row's one or two screen pixels, and the blend of at most two by two of them.
#include "platform/scaler.h"

#include <algorithm>

namespace platform::scaler {
namespace {

// Window pixels of one axis sampling screen pixels enlarged factor times, then scaled to out
// pixels linearly, as a bilinear filter samples texel centres.
Axis axisFor(int source, int out, int factor) {
    Axis a;
    const long n = static_cast<long>(source) * factor, den = 2L * out;
    for (int i = 0; i < out; ++i) {
        const long num = (2L * i + 1) * n - out;  // the sample's place in enlarged pixels, times den
        long j0 = num < 0 ? 0 : num / den, frac = num < 0 ? 0 : num % den;
        if (j0 >= n - 1) j0 = n - 1, frac = 0;
        const long j1 = std::min(j0 + 1, n - 1);
        auto s0 = static_cast<std::uint16_t>(j0 / factor), s1 = static_cast<std::uint16_t>(j1 / factor);
        auto w = static_cast<std::uint16_t>((frac * 256 + den / 2) / den);
        if (s0 == s1 || w == 0) s1 = s0, w = 0;
        if (w == 256) s0 = s1, w = 0;
        a.first.push_back(s0), a.second.push_back(s1), a.weight.push_back(w);
    }
    a.firstUse.assign(static_cast<std::size_t>(source), out);
    a.lastUse.assign(static_cast<std::size_t>(source), -1);
    for (int i = 0; i < out; ++i)
        for (std::uint16_t s : {a.first[i], a.second[i]}) {
            a.firstUse[s] = std::min(a.firstUse[s], i);
            a.lastUse[s] = std::max(a.lastUse[s], i);
        }
    // Below 640 x 480 some screen pixels are used by no sample: a range that starts or ends at
    // one reaches to the nearest used one, so that it maps to the samples between.
    for (int s = source - 2; s >= 0; --s) a.firstUse[s] = std::min(a.firstUse[s], a.firstUse[s + 1]);
    for (int s = 1; s < source; ++s) a.lastUse[s] = std::max(a.lastUse[s], a.lastUse[s - 1]);
    return a;
}

// a blended with b by w / 256, each 8-bit channel on its own.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

// One screen row scaled across for the window columns x0..x1 of the area.
void scaleRow(const Axis& across, const std::uint8_t* row, const std::uint32_t colours[16], int x0, int x1,
              std::uint32_t* out) {
    for (int x = x0; x <= x1; ++x) {
        const std::uint32_t a = colours[row[across.first[x]] & 15];
        const std::uint16_t w = across.weight[x];
        *out++ = w == 0 ? a : mix(a, colours[row[across.second[x]] & 15], w);
    }
}

}  // namespace

Layout layoutFor(int windowW, int windowH) {
    Layout l;
    l.windowW = std::max(1, windowW), l.windowH = std::max(1, windowH);
    // The largest 4:3 area, as SDL's logical size made it before: one side fills the window.
    if (static_cast<long>(l.windowW) * SCREEN_H > static_cast<long>(l.windowH) * SCREEN_W) {
        l.height = l.windowH;
        l.width = std::max(1, static_cast<int>(static_cast<long>(l.windowH) * SCREEN_W / SCREEN_H));
    } else {
        l.width = l.windowW;
        l.height = std::max(1, static_cast<int>(static_cast<long>(l.windowW) * SCREEN_H / SCREEN_W));
    }
    l.left = (l.windowW - l.width) / 2, l.top = (l.windowH - l.height) / 2;
    const bool whole = l.width % SCREEN_W == 0 && l.height == l.width / SCREEN_W * SCREEN_H;
    const int factor = whole ? l.width / SCREEN_W : std::max(1, (l.width + SCREEN_W - 1) / SCREEN_W);
    l.across = axisFor(SCREEN_W, l.width, factor);
    l.down = axisFor(SCREEN_H, l.height, factor);
    return l;
}

changes::Rect drawArea(const Layout& l, const std::uint8_t (*screen)[640], const std::uint32_t colours[16],
                       changes::Rect source, Target target) {
    source.left = std::max(source.left, 0), source.top = std::max(source.top, 0);
    source.right = std::min(source.right, SCREEN_W - 1),
    source.bottom = std::min(source.bottom, SCREEN_H - 1);
    changes::Rect out{0, 0, -1, -1};
    if (source.left > source.right || source.top > source.bottom) return out;
    const int x0 = l.across.firstUse[source.left], x1 = l.across.lastUse[source.right];
    const int y0 = l.down.firstUse[source.top], y1 = l.down.lastUse[source.bottom];
    if (x0 > x1 || y0 > y1) return out;
    const std::size_t n = static_cast<std::size_t>(x1 - x0) + 1;
    std::vector<std::uint32_t> lines[2] = {std::vector<std::uint32_t>(n), std::vector<std::uint32_t>(n)};
    int lineRow[2] = {-1, -1};
    // The row scaled across, from the two most recent: rows go down in order.
    auto scaled = [&](int row) -> const std::uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (lineRow[k] == row) return lines[k].data();
        const int k = lineRow[0] < lineRow[1] ? 0 : 1;
        scaleRow(l.across, screen[row], colours, x0, x1, lines[k].data());
        lineRow[k] = row;
        return lines[k].data();
    };
    for (int y = y0; y <= y1; ++y) {
        std::uint32_t* dst =
            target.pixels + static_cast<std::ptrdiff_t>(l.top + y) * target.pitch + l.left + x0;
        const std::uint32_t* a = scaled(l.down.first[y]);
        const std::uint16_t w = l.down.weight[y];
        if (w == 0) {
            std::copy(a, a + n, dst);
            continue;
        }
        const std::uint32_t* b = scaled(l.down.second[y]);
        a = scaled(l.down.first[y]);  // still cached: only two rows are in use
        for (std::size_t i = 0; i < n; ++i) dst[i] = mix(a[i], b[i], w);
    }
    return {l.left + x0, l.top + y0, l.left + x1, l.top + y1};
}

void drawWindow(const Layout& l, const std::uint8_t (*screen)[640], const std::uint32_t colours[16],
                std::uint32_t black, Target target) {
    for (int y = 0; y < l.windowH; ++y) {
        std::uint32_t* row = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        if (y < l.top || y >= l.top + l.height) {
            std::fill(row, row + l.windowW, black);
            continue;
        }
        std::fill(row, row + l.left, black);
        std::fill(row + l.left + l.width, row + l.windowW, black);
    }
    drawArea(l, screen, colours, {0, 0, SCREEN_W - 1, SCREEN_H - 1}, target);
}

void windowToScreen(const Layout& l, int& x, int& y) {
    if (l.width > 0 && l.height > 0) {
        x = static_cast<int>((static_cast<long>(x) - l.left) * SCREEN_W / l.width);
        y = static_cast<int>((static_cast<long>(y) - l.top) * SCREEN_H / l.height);
    }
    x = std::clamp(x, 0, SCREEN_W - 1);
    y = std::clamp(y, 0, SCREEN_H - 1);
}

}  // namespace platform::scaler
