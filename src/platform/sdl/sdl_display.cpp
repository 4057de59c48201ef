// The SDL host's display: the window, its framebuffer (no renderer, no GL), the picture
// scaled into it on the CPU, and frames that send only the tiles that changed.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/changes.h"
#include "platform/platform.h"
#include "platform/scaler.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_stats.h"

namespace platform {
namespace {

using sdlhost::msNs;
using sdlhost::nowNs;
using sdlhost::Ns;
using sdlhost::secondNs;

// More rectangles than this in one frame are sent as the one around them all.
constexpr std::size_t maxFrameRects = 48;

struct Display {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // the window's framebuffer as last fetched
    SDL_Surface* shadow = nullptr;   // 32-bit pixels for a framebuffer of another format
    scaler::Layout layout;
    Ns refreshNs = secondNs / 60;
    Ns lastPresentNs = 0;
    Ns presentCostNs = 0;  // a recent present's cost, to keep it out of short delays
    bool dirty = false;    // drawn on since the last present
    bool repaint = false;  // the window lost its picture (exposed, resized)
    bool fullscreen = false;
    bool surfaceFailureTold = false;
};

Display display;
Ns openedAtNs = 0;            // when the display began to open, for the first frame's figure
Ns keyAwaitingPresentNs = 0;  // arrival of the key last taken, until a frame shows its effect
sdlstats::Stats figures;

// Whether 32-bit pixels of this format have 8-bit channels at byte positions, which the
// scaler's blend needs.
bool scalerCanWrite(const SDL_PixelFormat* f) {
    if (f->BytesPerPixel != 4) return false;
    for (Uint32 mask : {f->Rmask, f->Gmask, f->Bmask})
        if (mask != 0xFFu && mask != 0xFF00u && mask != 0xFF0000u && mask != 0xFF000000u) return false;
    return true;
}

// The framebuffer of the window's present size, fetched again after a resize or a switch to
// full screen; a new one is redrawn whole. Null, said once on stderr, when there is none.
SDL_Surface* framebuffer() {
    SDL_Surface* s = SDL_GetWindowSurface(display.window);
    if (!s) {
        if (!display.surfaceFailureTold)
            std::fprintf(stderr, "kultakuningas: ikkunan kuvapintaa ei saatu (%s); peli jatkuu\n",
                         SDL_GetError());
        display.surfaceFailureTold = true;
        return nullptr;
    }
    if (s == display.surface && s->w == display.layout.windowW && s->h == display.layout.windowH) return s;
    display.surface = s;
    display.layout = scaler::layoutFor(s->w, s->h);
    if (display.shadow) SDL_FreeSurface(display.shadow);
    display.shadow = scalerCanWrite(s->format)
                         ? nullptr
                         : SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    display.repaint = true;
    return scalerCanWrite(s->format) || display.shadow ? s : nullptr;
}

// The surface the scaler writes into: the framebuffer itself, or the shadow beside it.
SDL_Surface* drawingSurface(SDL_Surface* fb) { return display.shadow ? display.shadow : fb; }

// The palette entries as pixels of the drawing surface.
void entryPixels(const SDL_Surface* target, std::uint32_t out[16], std::uint32_t& black) {
    std::uint32_t rgb[16];
    visiblePalette(rgb);
    for (int i = 0; i < 16; ++i)
        out[i] = SDL_MapRGB(target->format, static_cast<Uint8>(rgb[i] >> 16), static_cast<Uint8>(rgb[i] >> 8),
                            static_cast<Uint8>(rgb[i]));
    black = SDL_MapRGB(target->format, 0, 0, 0);
}

// Draws the tiles that changed, or the whole window, into the drawing surface; returns the
// window rectangles to send (none when nothing changed).
std::vector<SDL_Rect> drawChanges(SDL_Surface* target) {
    const changes::TileSet tiles = changes::takeChanges();
    std::uint32_t colours[16], black;
    entryPixels(target, colours, black);
    scaler::Target t{static_cast<std::uint32_t*>(target->pixels), target->pitch / 4};
    const scaler::Layout& l = display.layout;
    if (display.repaint) {
        scaler::drawWindow(l, screenPixels, colours, black, t);
        return {SDL_Rect{0, 0, l.windowW, l.windowH}};
    }
    std::vector<SDL_Rect> sent;
    for (const changes::Rect& r : changes::tileRects(tiles, maxFrameRects)) {
        changes::Rect w = scaler::drawArea(l, screenPixels, colours, r, t);
        if (w.right >= w.left) sent.push_back({w.left, w.top, w.right - w.left + 1, w.bottom - w.top + 1});
    }
    return sent;
}

// The CPU time of the program's thread: a frame's wall time includes the X server's.
Ns threadCpuNs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * secondNs + ts.tv_nsec;
}

void countFrame(Ns start, Ns drawn, Ns end, Ns cpu, bool full, const std::vector<SDL_Rect>& sent) {
    display.lastPresentNs = end;
    display.presentCostNs = (display.presentCostNs + (end - start)) / 2;
    if (figures.frames++ == 0) {
        figures.firstFrameAtNs = end;
        figures.openToFirstFrameNs = end - openedAtNs;
    }
    figures.convertTotalNs += drawn - start;
    figures.convertMaxNs = std::max(figures.convertMaxNs, drawn - start);
    figures.presentTotalNs += end - start;
    figures.presentMaxNs = std::max(figures.presentMaxNs, end - start);
    figures.presentCpuTotalNs += cpu;
    if (full) {
        ++figures.fullFrames;
        figures.fullTotalNs += end - start;
        figures.fullMaxNs = std::max(figures.fullMaxNs, end - start);
    }
    for (const SDL_Rect& r : sent) figures.windowPixelsSent += static_cast<long long>(r.w) * r.h;
    if (keyAwaitingPresentNs) {
        Ns latency = end - keyAwaitingPresentNs;
        figures.keyToPresentTotalNs += latency;
        figures.keyToPresentMaxNs = std::max(figures.keyToPresentMaxNs, latency);
        ++figures.keyToPresentCount;
        keyAwaitingPresentNs = 0;
    }
}

// Sends the drawn rectangles to the window, through the shadow when there is one.
void send(SDL_Surface* fb, std::vector<SDL_Rect>& sent) {
    if (display.shadow)
        for (SDL_Rect r : sent) {
            SDL_Rect to = r;
            SDL_BlitSurface(display.shadow, &r, fb, &to);
        }
    SDL_UpdateWindowSurfaceRects(display.window, sent.data(), static_cast<int>(sent.size()));
}

// Shows what changed since the last frame, or everything when the window needs it.
void present() {
    display.dirty = false;
    SDL_Surface* fb = framebuffer();
    if (!fb) return;
    SDL_Surface* target = drawingSurface(fb);
    const bool full = display.repaint;
    const bool locked = SDL_MUSTLOCK(target) && SDL_LockSurface(target) == 0;
    Ns start = nowNs(), cpuStart = threadCpuNs();
    std::vector<SDL_Rect> sent = drawChanges(target);
    if (locked) SDL_UnlockSurface(target);
    display.repaint = false;
    if (sent.empty()) return;
    Ns drawn = nowNs();
    send(fb, sent);
    countFrame(start, drawn, nowNs(), threadCpuNs() - cpuStart, full, sent);
}

}  // namespace

const sdlstats::Stats& sdlstats::stats() { return figures; }

namespace sdlhost {

// The part of the desktop a window may take, or 640 x 480 when the display does not say.
SDL_Rect usableDesktop() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
        usable = {0, 0, SCREEN_W, SCREEN_H};
    return usable;
}

bool createWindow(Ns openedAt, std::string& reason) {
    openedAtNs = openedAt;
    // X11's own framebuffer (shared-memory images) instead of SDL's texture through GL, which
    // loads a GL driver and redraws the whole window for every change. Elsewhere (Wayland has
    // no framebuffer of its own) SDL's choice stands.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect desktop = usableDesktop();
    int scale = std::max(1, std::min(desktop.w / SCREEN_W, desktop.h / SCREEN_H));
    display.window = SDL_CreateWindow("Kultakuningas", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      SCREEN_W * scale, SCREEN_H * scale, SDL_WINDOW_RESIZABLE);
    if (!display.window) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    figures.scale = scale;
    display.layout = scaler::layoutFor(SCREEN_W * scale, SCREEN_H * scale);
    SDL_SetWindowMinimumSize(display.window, std::min(SCREEN_W, desktop.w), std::min(SCREEN_H, desktop.h));
    SDL_DisplayMode mode;
    int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(display.window), &mode) == 0
                 ? mode.refresh_rate
                 : 0;
    figures.refreshHz = hz > 0 ? hz : 60;
    display.refreshNs = secondNs / figures.refreshHz;
    // The first frame is the program's first picture, at its first wait: a black one now
    // would hold that back by a whole refresh.
    display.dirty = true;
    display.repaint = true;
    display.fullscreen = false;
    display.lastPresentNs = 0;
    return true;
}

void destroyWindow(bool keepVideo) {
    if (display.shadow) SDL_FreeSurface(display.shadow);
    if (display.window) SDL_DestroyWindow(display.window);  // the framebuffer goes with it
    display.shadow = nullptr;
    display.surface = nullptr;
    display.layout = {};
    display.window = nullptr;
    if (!keepVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool windowOpen() { return display.window != nullptr; }

void pictureChanged() { display.dirty = true; }

void repaintAll() {
    display.repaint = true;
    display.dirty = true;
}

bool presentWanted() { return display.window && (display.dirty || display.repaint); }

Ns nextPresentSlot() { return display.lastPresentNs + display.refreshNs; }

void presentIfDue(Ns deadline) {
    if (!presentWanted()) return;
    Ns now = nowNs();
    if (now < nextPresentSlot()) return;
    bool fits = deadline == 0 || now + display.presentCostNs <= deadline;
    if (fits || now >= nextPresentSlot() + display.refreshNs) present();
}

void presentNow() {
    if (display.window) present();
}

void toggleFullscreen() {
    display.fullscreen = !display.fullscreen;
    SDL_SetWindowFullscreen(display.window, display.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    repaintAll();
}

void windowResized(int w, int h) {
    if (w != display.layout.windowW || h != display.layout.windowH) display.layout = scaler::layoutFor(w, h);
    repaintAll();
}

void showPointer(bool visible) {
    if (display.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void windowToScreen(int& x, int& y) { scaler::windowToScreen(display.layout, x, y); }

void keyTaken(Ns arrivedNs) { keyAwaitingPresentNs = arrivedNs; }

}  // namespace sdlhost
}  // namespace platform
