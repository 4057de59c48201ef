// The web host's display: the canvas's backing pixels, scaled from the picture on the CPU by
// the same scaler as the window, and frames that put only the tiles that changed on the
// canvas, on the browser's animation frames (the page's canvas.js calls kk_frame from there).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/changes.h"
#include "platform/platform.h"
#include "platform/scaler.h"
#include "platform/screen.h"
#include "platform/web/web_host.h"

namespace platform {
namespace {

// More rectangles than this in one frame are sent as the one around them all.
constexpr std::size_t maxFrameRects = 48;

struct Display {
    bool open = false;
    scaler::Layout layout;
    std::vector<std::uint32_t> pixels;  // the canvas's backing store, RGBA bytes
    bool dirty = false;                 // drawn on since the last frame
    bool repaint = false;               // the canvas lost its picture (opened, resized)
    bool stepDrawn = false;             // drawn on since the last step ended
    int stepsWaiting = 0;               // steps whose drawing waits for a frame
    long long merged = 0;               // steps that shared a frame with the one before
};

Display display;

EM_JS(int, pageOpenCanvas, (), { return KK.display.open(); });
EM_JS(void, pageCloseCanvas, (), { KK.display.close(); });
EM_JS(void, pageWantFrame, (), { KK.display.wantFrame(); });
EM_JS(void, pageCanvasSize, (int* size), {
    HEAP32[size >> 2] = KK.display.width;
    HEAP32[(size >> 2) + 1] = KK.display.height;
});
EM_JS(void, pagePut, (const std::uint32_t* pixels, int w, int h, int x, int y, int rw, int rh),
      { KK.display.put(pixels, w, h, x, y, rw, rh); });
EM_JS(void, pagePointer, (int visible), { KK.display.pointer(visible); });

// The layout and backing store for the canvas's present size; the next frame redraws all.
void takeCanvasSize() {
    int size[2];
    pageCanvasSize(size);
    int w = std::max(1, size[0]), h = std::max(1, size[1]);
    if (w != display.layout.windowW || h != display.layout.windowH || display.pixels.empty()) {
        display.layout = scaler::layoutFor(w, h);
        display.pixels.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
    }
    display.repaint = true;
    display.dirty = true;
}

// The palette entries as canvas pixels: R, G, B, A in memory order.
void entryPixels(std::uint32_t out[16]) {
    std::uint32_t rgb[16];
    visiblePalette(rgb);
    for (int i = 0; i < 16; ++i)
        out[i] = 0xFF000000u | (rgb[i] & 0xFF) << 16 | (rgb[i] & 0xFF00) | (rgb[i] >> 16 & 0xFF);
}

// Converts what changed and puts it on the canvas; returns the tiles sent, with bit 16 set
// for a whole redraw, or -1 when nothing was to be shown.
int present() {
    const changes::TileSet tiles = changes::takeChanges();
    display.dirty = false;
    if (display.stepsWaiting > 1) display.merged += display.stepsWaiting - 1;
    display.stepsWaiting = 0;
    std::uint32_t colours[16];
    entryPixels(colours);
    const scaler::Layout& l = display.layout;
    scaler::Target t{display.pixels.data(), l.windowW};
    if (display.repaint) {
        display.repaint = false;
        scaler::drawWindow(l, screenPixels, colours, 0xFF000000u, t);
        pagePut(display.pixels.data(), l.windowW, l.windowH, 0, 0, l.windowW, l.windowH);
        return changes::tileCount | 1 << 16;
    }
    if (tiles.none()) return -1;
    for (const changes::Rect& r : changes::tileRects(tiles, maxFrameRects)) {
        changes::Rect w = scaler::drawArea(l, screenPixels, colours, r, t);
        if (w.right >= w.left)
            pagePut(display.pixels.data(), l.windowW, l.windowH, w.left, w.top, w.right - w.left + 1,
                    w.bottom - w.top + 1);
    }
    return static_cast<int>(tiles.count());
}

}  // namespace

namespace webhost {

bool openCanvas(std::string& reason) {
    if (!pageOpenCanvas()) {
        reason = "selain ei anna 2D-piirtoalustaa";
        return false;
    }
    display.open = true;
    takeCanvasSize();
    changes::markScreen();
    return true;
}

void closeCanvas() {
    if (!display.open) return;
    display.open = false;
    display.pixels = {};
    display.layout = {};
    pageCloseCanvas();
}

bool canvasOpen() { return display.open; }

void pictureChanged() {
    display.dirty = true;
    display.stepDrawn = true;
}

void stepEnds() {
    if (display.stepDrawn) ++display.stepsWaiting;
    display.stepDrawn = false;
    if (display.open && display.dirty) pageWantFrame();
}

bool pictureBehind() { return display.open && display.dirty; }

void canvasToScreen(int& x, int& y) { scaler::windowToScreen(display.layout, x, y); }

void showPointer(bool visible) { pagePointer(visible ? 1 : 0); }

}  // namespace webhost
}  // namespace platform

// ---- called by the page's script ----
extern "C" {

// An animation frame: the changes go on the canvas (see present).
EMSCRIPTEN_KEEPALIVE int kk_frame() {
    using platform::display;
    platform::webhost::frameShown();
    if (!display.open || !display.dirty) return -1;
    return platform::present();
}

// The canvas took a new size (its backing store is already that size and blank): the next
// frame, which the page's script asks for at once, redraws all of it.
EMSCRIPTEN_KEEPALIVE void kk_resized() {
    if (platform::display.open) platform::takeCanvasSize();
}

EMSCRIPTEN_KEEPALIVE int kk_picture_behind() { return platform::webhost::pictureBehind() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double kk_changes_merged() { return static_cast<double>(platform::display.merged); }

// For the hook's picture: the screen's palette indices and its entries as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* kk_screen() { return &platform::screenPixels[0][0]; }
EMSCRIPTEN_KEEPALIVE unsigned kk_palette_entry(int index) {
    std::uint32_t rgb[16];
    platform::visiblePalette(rgb);
    return rgb[index & 15];
}

}  // extern "C"
