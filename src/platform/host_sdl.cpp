// The SDL2 host: a real window, the PC speaker as audio, the keyboard and mouse, the clock.
// Everything runs on the program's thread except sound: the device is kept by a thread of its
// own (sdl_audio.cpp) and its callback only renders.
#include "platform/host.h"

#include <SDL.h>
#include <dlfcn.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <vector>

#include "platform/pacing.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_stats.h"

namespace platform {
namespace {

using Ns = long long;

constexpr Ns msNs = 1'000'000;
constexpr Ns secondNs = 1'000'000'000;
// Longest nap inside a wait, so that the close button and signals are noticed promptly.
constexpr Ns wakeCapNs = 10 * msNs;
constexpr int blockCapMs = 100;

Ns nowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * secondNs + ts.tv_nsec;
}

volatile std::sig_atomic_t pendingSignal = 0;

// Sleeps until the monotonic deadline; a signal cuts it short so the caller can act on it.
void sleepUntil(Ns deadline) {
    timespec ts{static_cast<time_t>(deadline / secondNs), static_cast<long>(deadline % secondNs)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
        if (pendingSignal) return;
}

struct QueuedKey {
    int code;
    Ns arrivedNs;
    bool secondCode;  // the scan code after the 0 of a key without a character
};

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;   // the 640 x 480 picture
    SDL_Texture* upscaled = nullptr;  // the picture at a whole multiple, for a smooth scale down
    int upscaledFactor = 0;
    Ns refreshNs = secondNs / 60;
    Ns lastPresentNs = 0;
    Ns presentCostNs = 0;  // a recent present's cost, to keep it out of short delays
    bool dirty = false;    // drawn on since the last present
    bool repaint = false;  // the window lost its picture (exposed, resized)
    bool fullscreen = false;
    std::uint8_t shownPixels[SCREEN_H][SCREEN_W];
    std::uint32_t shownPalette[16];
    bool shownValid = false;
};

Window display;
Ns openedAtNs = 0;  // when openDisplay began, for the first frame's figure
bool pointerVisible = false;
std::deque<QueuedKey> keys;
Ns keyAwaitingPresentNs = 0;  // arrival of the key last taken, until a frame shows its effect
int mouseX = 0, mouseY = 0, mouseHeld = 0, mouseLatched = 0;
Ns mouseLatchedAtNs = 0;   // when the latched press arrived
Ns mouseOnlySinceNs = -1;  // the first mouse read since the program last looked for a key
Ns nextPollNs = 0;

termios savedTerminal;
bool terminalRaw = false;

sdlstats::Stats figures;

double nowSeconds() { return static_cast<double>(nowNs()) / secondNs; }

// ---- the picture --------------------------------------------------------------------------

// Converts the indices through the palette into the texture; false when nothing changed.
bool convertPicture() {
    std::uint32_t palette[16];
    visiblePalette(palette);
    if (display.shownValid && std::memcmp(palette, display.shownPalette, sizeof palette) == 0 &&
        std::memcmp(screenPixels, display.shownPixels, sizeof display.shownPixels) == 0)
        return false;
    Ns start = nowNs();
    std::uint32_t lut[16];
    for (int i = 0; i < 16; ++i) lut[i] = 0xFF000000u | palette[i];
    void* pixels;
    int pitch;
    if (SDL_LockTexture(display.texture, nullptr, &pixels, &pitch) != 0) return false;
    for (int y = 0; y < SCREEN_H; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(pixels) + std::ptrdiff_t{y} * pitch);
        const std::uint8_t* src = screenPixels[y];
        for (int x = 0; x < SCREEN_W; ++x) row[x] = lut[src[x] & 15];
    }
    SDL_UnlockTexture(display.texture);
    std::memcpy(display.shownPixels, screenPixels, sizeof display.shownPixels);
    std::memcpy(display.shownPalette, palette, sizeof palette);
    display.shownValid = true;
    Ns cost = nowNs() - start;
    figures.convertTotalNs += cost;
    figures.convertMaxNs = std::max(figures.convertMaxNs, cost);
    return true;
}

// The whole multiple of 640 x 480 that the picture is first drawn at for the window's 4:3
// area: the smallest that covers it, as large as the renderer allows; 0 to draw directly.
int upscaleFactor() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(display.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return 0;
    double scale = std::min(static_cast<double>(w) / SCREEN_W, static_cast<double>(h) / SCREEN_H);
    int factor = static_cast<int>(std::ceil(scale - 1e-9));
    if (factor <= 1 || std::fabs(scale - std::round(scale)) < 1e-9) return 0;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(display.renderer, &info) == 0 && info.max_texture_width > 0)
        factor = std::min({factor, info.max_texture_width / SCREEN_W, info.max_texture_height / SCREEN_H});
    return factor > 1 && SDL_RenderTargetSupported(display.renderer) ? factor : 0;
}

// The picture at the factor, made again when the factor changes; false without one.
bool prepareUpscaled(int factor) {
    if (display.upscaled && display.upscaledFactor == factor) return true;
    if (display.upscaled) SDL_DestroyTexture(display.upscaled);
    display.upscaled = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         SCREEN_W * factor, SCREEN_H * factor);
    display.upscaledFactor = display.upscaled ? factor : 0;
    if (display.upscaled) SDL_SetTextureScaleMode(display.upscaled, SDL_ScaleModeLinear);
    return display.upscaled != nullptr;
}

// Draws the picture into the window's 4:3 area, sharp at any size: at whole multiples pixel
// for pixel; otherwise enlarged by nearest pixels to the whole multiple just above the area
// and scaled down from there smoothly, so every screen pixel keeps its width to within one
// blended edge. Below 640 x 480 it is scaled down smoothly.
void drawScaled() {
    SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
    SDL_RenderClear(display.renderer);
    int factor = upscaleFactor();
    if (factor && prepareUpscaled(factor) && SDL_SetRenderTarget(display.renderer, display.upscaled) == 0) {
        SDL_SetTextureScaleMode(display.texture, SDL_ScaleModeNearest);
        SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
        SDL_SetRenderTarget(display.renderer, nullptr);
        SDL_RenderCopy(display.renderer, display.upscaled, nullptr, nullptr);
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display.renderer, &w, &h);
    bool below = w < SCREEN_W || h < SCREEN_H;
    SDL_SetTextureScaleMode(display.texture, below ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
}

// Shows the picture now if it changed or the window needs it again.
void present() {
    bool changed = display.dirty && convertPicture();
    display.dirty = false;
    if (!changed && !display.repaint) return;
    display.repaint = false;
    Ns start = nowNs();
    drawScaled();
    SDL_RenderPresent(display.renderer);
    Ns end = nowNs();
    display.lastPresentNs = end;
    display.presentCostNs = (display.presentCostNs + (end - start)) / 2;
    if (figures.frames++ == 0) {
        figures.firstFrameAtNs = end;
        figures.openToFirstFrameNs = end - openedAtNs;
    }
    figures.presentTotalNs += end - start;
    figures.presentMaxNs = std::max(figures.presentMaxNs, end - start);
    if (changed && keyAwaitingPresentNs) {
        Ns latency = end - keyAwaitingPresentNs;
        figures.keyToPresentTotalNs += latency;
        figures.keyToPresentMaxNs = std::max(figures.keyToPresentMaxNs, latency);
        ++figures.keyToPresentCount;
        keyAwaitingPresentNs = 0;
    }
}

bool presentWanted() { return display.window && (display.dirty || display.repaint); }

Ns nextPresentSlot() { return display.lastPresentNs + display.refreshNs; }

// Presents when something waits to be shown and the display's refresh allows another frame.
// A wait passes its deadline so that a present never stretches it, unless the frame is
// already a whole refresh overdue.
void presentIfDue(Ns deadline = 0) {
    if (!presentWanted()) return;
    Ns now = nowNs();
    if (now < nextPresentSlot()) return;
    bool fits = deadline == 0 || now + display.presentCostNs <= deadline;
    if (fits || now >= nextPresentSlot() + display.refreshNs) present();
}

void toggleFullscreen() {
    display.fullscreen = !display.fullscreen;
    SDL_SetWindowFullscreen(display.window, display.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    display.repaint = true;
}

void destroyWindow() {
    if (display.upscaled) SDL_DestroyTexture(display.upscaled);
    display.upscaled = nullptr;
    display.upscaledFactor = 0;
    if (display.texture) SDL_DestroyTexture(display.texture);
    if (display.renderer) SDL_DestroyRenderer(display.renderer);
    if (display.window) SDL_DestroyWindow(display.window);
    display.texture = nullptr;
    display.renderer = nullptr;
    display.window = nullptr;
    display.shownValid = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- ending -------------------------------------------------------------------------------

void restoreTerminal() {
    if (!terminalRaw) return;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    terminalRaw = false;
}

bool soundHung = false;  // the sound thread did not finish: SDL stays as it is

// Sound off, window closed, terminal as it was; safe to call more than once.
void shutDown() {
    if (!sdlaudio::stop()) soundHung = true;
    if (!soundHung) {
        if (display.window) destroyWindow();
        SDL_Quit();
    }
    restoreTerminal();
    std::fflush(stdout);
}

// Xlib calls this when the connection to the X server is gone. Its default ends the program
// through exit, whose clean-up would talk to the dead server again and can spin for ever, so
// the program leaves at once without touching the display.
int onDisplayLost(void*) {
    static const char message[] =
        " Grafiikkah\xC3\xA4iri\xC3\xB6 : yhteys n\xC3\xA4ytt\xC3\xB6\xC3\xB6n katkesi\n";
    restoreTerminal();
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(1);
}

// Puts onDisplayLost in place of Xlib's fatal-error handler when SDL talks to an X server.
// SDL has loaded Xlib by then, so this finds the same library without linking it.
void catchDisplayLoss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    using IoHandler = int (*)(void*);
    using SetHandler = IoHandler (*)(IoHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(onDisplayLost);
    dlclose(xlib);  // SDL still holds it
}

void onSignal(int sig) { pendingSignal = sig; }

void installSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read or sleep returns and sees the flag
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::atexit(shutDown);
}

// A SIGINT or SIGTERM that came in ends the program cleanly, with the signal's own status.
void actOnSignal() {
    int sig = pendingSignal;
    if (!sig) return;
    shutDown();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::_Exit(128 + sig);
}

// ---- input --------------------------------------------------------------------------------

int clampTo(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }

int buttonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

void moveMouse(int x, int y) {
    mouseX = clampTo(x, SCREEN_W - 1);
    mouseY = clampTo(y, SCREEN_H - 1);
}

int keysQueued() {
    return static_cast<int>(
        std::count_if(keys.begin(), keys.end(), [](const QueuedKey& k) { return !k.secondCode; }));
}

// Keeps the codes of one typed key, unless the buffer is full: then the key is lost whole.
void queueKey(const std::vector<int>& codes) {
    if (codes.empty() || keysQueued() >= host::keyBufferKeys) return;
    Ns now = nowNs();
    for (std::size_t i = 0; i < codes.size(); ++i) keys.push_back({codes[i], now, i > 0});
}

void handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: host::exitProgram(0);
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: display.repaint = true; break;
        default: break;
    }
}

void handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: host::exitProgram(0);
        case SDL_WINDOWEVENT: handleWindowEvent(e.window); return;
        case SDL_MOUSEMOTION: moveMouse(e.motion.x, e.motion.y); return;
        case SDL_MOUSEBUTTONDOWN:
            moveMouse(e.button.x, e.button.y);
            mouseHeld |= buttonBit(e.button.button);
            mouseLatched |= buttonBit(e.button.button);
            mouseLatchedAtNs = nowNs();
            return;
        case SDL_MOUSEBUTTONUP:
            moveMouse(e.button.x, e.button.y);
            mouseHeld &= ~buttonBit(e.button.button);
            return;
        default: break;
    }
    if (sdlkeys::isFullscreenToggle(e)) {
        toggleFullscreen();
        return;
    }
    queueKey(sdlkeys::dosCodes(e));
}

void pumpEvents() {
    if (!display.window) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

// The common work of every wait: a signal ends the program, events are read, a due frame shown.
void serviceDisplay(Ns deadline = 0) {
    actOnSignal();
    pumpEvents();
    presentIfDue(deadline);
}

// Sleeps until the deadline, serving events and frames on the way.
void waitUntil(Ns deadline) {
    while (true) {
        serviceDisplay(deadline);
        Ns now = nowNs();
        if (now >= deadline) return;
        Ns wake = std::min(deadline, now + wakeCapNs);
        if (presentWanted()) wake = std::min(wake, std::max(now, nextPresentSlot()));
        sleepUntil(wake);
    }
}

// Whether a key or a mouse button came since the counts were taken.
struct InputMark {
    std::size_t keys;
    int held, latched;
};
InputMark inputMark() { return {keys.size(), mouseHeld, mouseLatched}; }
bool inputSince(const InputMark& m) {
    return keys.size() != m.keys || mouseHeld != m.held || mouseLatched != m.latched;
}

// Sleeps in the window system's event wait until the deadline, serving the display; a key or
// a button ends it early, so that the polling wait sees its input at once.
void sleepUntilInput(Ns deadline) {
    InputMark before = inputMark();
    while (true) {
        Ns now = nowNs();
        if (now >= deadline) return;
        Ns until = deadline - now;
        if (presentWanted()) until = std::min(until, std::max<Ns>(0, nextPresentSlot() - now));
        SDL_Event e;
        // The wait has read the window system already: only what it brought is handled.
        if (SDL_WaitEventTimeout(&e, static_cast<int>((until + msNs - 1) / msNs))) {
            handleEvent(e);
            while (SDL_PollEvent(&e)) handleEvent(e);
        }
        actOnSignal();
        presentIfDue();
        if (inputSince(before)) {
            nextPollNs = nowNs();  // the wait ends now: its schedule starts again from here
            return;
        }
    }
}

// The pace of kbhit and readMouse: most polls return at once and touch nothing; one that
// finds itself pollSleepNs ahead of its schedule sleeps until then, or until input comes.
void pacePoll() {
    Ns now = nowNs();
    if (now - nextPollNs > 2 * pollSleepNs) nextPollNs = now;  // back after other work
    nextPollNs += pollPeriodNs;
    if (nextPollNs - now < pollSleepNs) return;
    if (display.window) {
        sleepUntilInput(nextPollNs);
        return;
    }
    sleepUntil(nextPollNs);
    actOnSignal();
}

// Starts SDL's video on a real display. SDL would fall back to its invisible drivers
// (offscreen, dummy) where there is none, so those are tried only when asked for by name.
bool initVideo(std::string& reason) {
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        reason = SDL_GetError();
        return false;
    }
    reason.clear();
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        reason += (reason.empty() ? "" : "; ") + std::string(SDL_GetError());
    }
    if (reason.empty()) reason = "No available video device";
    return false;
}

// The part of the desktop a window may take, or 640 x 480 when the display does not say.
SDL_Rect usableDesktop() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 && SDL_GetDisplayBounds(0, &usable) != 0)
        usable = {0, 0, SCREEN_W, SCREEN_H};
    return usable;
}

bool createWindow(std::string& reason) {
    SDL_Rect desktop = usableDesktop();
    int scale = std::max(1, std::min(desktop.w / SCREEN_W, desktop.h / SCREEN_H));
    display.window = SDL_CreateWindow("Kultakuningas", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      SCREEN_W * scale, SCREEN_H * scale, SDL_WINDOW_RESIZABLE);
    if (display.window) display.renderer = SDL_CreateRenderer(display.window, -1, 0);
    if (display.renderer)
        display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
    if (!display.texture || SDL_RenderSetLogicalSize(display.renderer, SCREEN_W, SCREEN_H) != 0) {
        reason = SDL_GetError();
        destroyWindow();
        return false;
    }
    figures.scale = scale;
    SDL_SetWindowMinimumSize(display.window, std::min(SCREEN_W, desktop.w), std::min(SCREEN_H, desktop.h));
    SDL_DisplayMode mode;
    int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(display.window), &mode) == 0
                 ? mode.refresh_rate
                 : 0;
    figures.refreshHz = hz > 0 ? hz : 60;
    display.refreshNs = secondNs / figures.refreshHz;
    return true;
}

}  // namespace

const sdlstats::Stats& sdlstats::stats() { return figures; }

namespace host {

bool openDisplay(std::string& reason) {
    installSignalHandlers();
    Ns start = nowNs();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT must not turn into SDL_QUIT
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // a blocking present would stretch delays
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!initVideo(reason)) return false;
    catchDisplayLoss();
    if (!createWindow(reason)) return false;
    SDL_ShowCursor(pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    // The first frame is the program's first picture, at its first wait: a black one now
    // would hold that back by a whole refresh.
    display.dirty = true;
    display.fullscreen = false;
    display.lastPresentNs = 0;
    openedAtNs = start;
    sdlaudio::start();
    return true;
}

void closeDisplay() {
    sdlaudio::settle();
    if (display.window) destroyWindow();
}

void screenChanged() { display.dirty = true; }

void presentFrame() {
    actOnSignal();
    if (!display.window) return;
    pumpEvents();
    Ns slot = nextPresentSlot();
    if (nowNs() < slot) sleepUntil(slot);
    display.dirty = true;
    present();
}

void setPointerVisible(bool visible) {
    pointerVisible = visible;
    if (display.window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

int peekKey() {
    mouseOnlySinceNs = -1;
    pacePoll();
    return keys.empty() ? -1 : keys.front().code;
}

int takeKey() {
    mouseOnlySinceNs = -1;
    if (!display.window) {
        consoleWaitKey();  // no window to type into: the terminal stands in
        return 13;
    }
    while (true) {
        serviceDisplay();
        if (!keys.empty()) {
            QueuedKey key = keys.front();
            keys.pop_front();
            keyAwaitingPresentNs = key.arrivedNs;
            return key.code;
        }
        int timeout = blockCapMs;
        if (presentWanted()) {
            Ns untilSlot = nextPresentSlot() - nowNs();
            timeout = static_cast<int>(std::clamp<Ns>((untilSlot + msNs - 1) / msNs, 0, blockCapMs));
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, timeout)) handleEvent(e);
    }
}

bool mousePresent() { return display.window != nullptr; }

// The events already queued came before this moment: they are taken in first, then dropped.
void dropTypedKeys() {
    pumpEvents();
    keys.clear();
}

void dropMousePress() {
    pumpEvents();
    mouseLatched = 0;
}

void readMouse(int& x, int& y, int& buttons) {
    Ns start = nowNs();
    pacePoll();
    // A press from before this read counts only while young: a click made while the program
    // waited for something else must not choose anything later.
    if (mouseLatched && start - mouseLatchedAtNs > staleInputNs) mouseLatched = 0;
    if (mouseOnlySinceNs < 0) mouseOnlySinceNs = start;
    if (start - mouseOnlySinceNs > staleInputNs) keys.clear();
    x = mouseX;
    y = mouseY;
    buttons = mouseHeld | mouseLatched;  // a click between two reads still counts, once
    mouseLatched = 0;
}

void waitMs(unsigned ms) {
    installSignalHandlers();
    waitUntil(nowNs() + static_cast<Ns>(ms) * msNs);
}

long wallSeconds() { return static_cast<long>(std::time(nullptr)); }

void speaker(unsigned hz) { sdlaudio::speaker(nowSeconds(), hz); }

void consoleWrite(const std::string& utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

bool consoleIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

void consoleWaitKey() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    installSignalHandlers();
    termios raw = savedTerminal;
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return;
    terminalRaw = true;
    unsigned char c;
    while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) actOnSignal();
    restoreTerminal();
}

void exitProgram(int status) {
    shutDown();
    if (soundHung) _exit(status);  // its thread may still be inside SDL: no clean-up after it
    std::exit(status);
}

}  // namespace host
}  // namespace platform
