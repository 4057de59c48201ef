// The SDL host's process: opening and closing the display, the waits and their pacing, the
// clock, signals, the loss of the display, the console and the speaker. The window itself is
// sdl_display.cpp, input sdl_input.cpp; sound is kept by a thread of its own (sdl_audio.cpp)
// whose callback only renders. Everything else runs on the program's thread.
#include "platform/host.h"
#include "platform/inputqueue.h"

#include <dlfcn.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/pacing.h"
#include "platform/picturedump.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_host.h"

namespace platform {
namespace {

using sdlhost::msNs;
using sdlhost::nowNs;
using sdlhost::Ns;
using sdlhost::secondNs;

// Longest nap inside a wait, so that the close button and signals are noticed promptly.
constexpr Ns wakeCapNs = 10 * msNs;
constexpr int blockCapMs = 100;

volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t pictureAsked = 0;  // SIGUSR1 with KK_PICTURE_FILE set
const char* pictureFile = nullptr;            // where the window tests want the picture

Ns nextPollNs = 0;
bool pointerVisible = false;
termios savedTerminal;
bool terminalRaw = false;

double nowSeconds() { return static_cast<double>(nowNs()) / secondNs; }

// Sleeps until the monotonic deadline; a signal cuts it short so the caller can act on it.
void sleepUntil(Ns deadline) {
    timespec ts{static_cast<time_t>(deadline / secondNs), static_cast<long>(deadline % secondNs)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
        if (pendingSignal || pictureAsked) return;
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
        if (sdlhost::windowOpen()) sdlhost::destroyWindow();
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

// The head of Xlib's XErrorEvent, whose layout is part of its ABI.
struct XErrorHead {
    int type;
    void* display;
    unsigned long resourceid, serial;
    unsigned char errorCode, requestCode, minorCode;
};
using ErrorHandler = int (*)(void*, XErrorHead*);
ErrorHandler xlibErrorHandler = nullptr;  // Xlib's own, which prints and ends the program

// SDL wakes its event wait from other threads by sending an event to the window; one sent just
// as the window goes fails with BadWindow, which must not end the program. Every other protocol
// error is Xlib's as before.
int onProtocolError(void* display, XErrorHead* error) {
    constexpr unsigned char badWindow = 3, sendEvent = 25;
    if (error->errorCode == badWindow && error->requestCode == sendEvent) return 0;
    return xlibErrorHandler ? xlibErrorHandler(display, error) : 0;
}

// Puts onProtocolError before Xlib's error handler, before SDL starts its video: SDL keeps the
// handler it finds and puts it back just before it closes its connections, whose last replies
// are where that BadWindow arrives. Xlib stays loaded for the program's life (SDL loads it too).
void catchProtocolErrors() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY);
    if (!xlib) return;  // no X libraries: SDL will not use X either
    using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler")))
        xlibErrorHandler = set(onProtocolError);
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
void onPictureSignal(int) { pictureAsked = 1; }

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
    // The window tests compare the window with the picture at moments of their choosing.
    pictureFile = std::getenv("KK_PICTURE_FILE");
    if (pictureFile && *pictureFile) {
        action.sa_handler = onPictureSignal;
        sigaction(SIGUSR1, &action, nullptr);
    }
    std::atexit(shutDown);
}

// For the window tests: shows what changed, the usual way, writes the picture just shown and
// stops the process, so that the window can be read while it holds exactly that picture.
void showPictureAndStop() {
    pictureAsked = 0;
    sdlhost::presentNow();
    if (!picturedump::write(pictureFile)) std::fprintf(stderr, "kultakuningas: kuvaa ei voitu kirjoittaa\n");
    std::raise(SIGSTOP);
}

// ---- the waits ----------------------------------------------------------------------------

// Sleeps until the deadline, serving events and frames on the way.
void waitUntil(Ns deadline) {
    while (true) {
        sdlhost::serviceDisplay(deadline);
        Ns now = nowNs();
        if (now >= deadline) return;
        Ns wake = std::min(deadline, now + wakeCapNs);
        if (sdlhost::presentWanted()) wake = std::min(wake, std::max(now, sdlhost::nextPresentSlot()));
        sleepUntil(wake);
    }
}

// Sleeps in the window system's event wait until the deadline, serving the display; a key or
// a button ends it early, so that the polling wait sees its input at once.
void sleepUntilInput(Ns deadline) {
    inputqueue::Mark before = inputqueue::mark();
    while (true) {
        Ns now = nowNs();
        if (now >= deadline) return;
        Ns until = deadline - now;
        if (sdlhost::presentWanted())
            until = std::min(until, std::max<Ns>(0, sdlhost::nextPresentSlot() - now));
        SDL_Event e;
        // The wait has read the window system already: only what it brought is handled.
        if (SDL_WaitEventTimeout(&e, static_cast<int>((until + msNs - 1) / msNs))) {
            sdlhost::handleEvent(e);
            while (SDL_PollEvent(&e)) sdlhost::handleEvent(e);
        }
        sdlhost::actOnSignal();
        sdlhost::presentIfDue();
        if (inputqueue::since(before)) {
            nextPollNs = nowNs();  // the wait ends now: its schedule starts again from here
            return;
        }
    }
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

}  // namespace

namespace sdlhost {

Ns nowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * secondNs + ts.tv_nsec;
}

void actOnSignal() {
    if (pictureAsked) showPictureAndStop();
    int sig = pendingSignal;
    if (!sig) return;
    shutDown();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::_Exit(128 + sig);
}

void serviceDisplay(Ns deadline) {
    actOnSignal();
    pumpEvents();
    presentIfDue(deadline);
}

// Most polls return at once and touch nothing; one that finds itself pollSleepNs ahead of its
// schedule sleeps until then, or until input comes.
void pacePoll() {
    Ns now = nowNs();
    if (now - nextPollNs > pollBehindNs) nextPollNs = now;  // back after other work
    nextPollNs += pollPeriodNs;
    if (nextPollNs - now < pollSleepNs) return;
    if (windowOpen()) {
        sleepUntilInput(nextPollNs);
        return;
    }
    sleepUntil(nextPollNs);
    actOnSignal();
}

void waitForEvent() {
    int timeout = blockCapMs;
    if (presentWanted()) {
        Ns untilSlot = nextPresentSlot() - nowNs();
        timeout = static_cast<int>(std::clamp<Ns>((untilSlot + msNs - 1) / msNs, 0, blockCapMs));
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout)) handleEvent(e);
}

}  // namespace sdlhost

namespace host {

bool openDisplay(std::string& reason) {
    installSignalHandlers();
    Ns start = nowNs();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT must not turn into SDL_QUIT
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    catchProtocolErrors();
    if (!initVideo(reason)) return false;
    catchDisplayLoss();
    if (!sdlhost::createWindow(start, reason)) return false;
    SDL_ShowCursor(pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    sdlaudio::start();
    return true;
}

void closeDisplay() {
    // A look for a sound device still going on keeps SDL's video up: SDL_Quit ends it later.
    const bool settled = sdlaudio::settle();
    if (sdlhost::windowOpen()) sdlhost::destroyWindow(!settled);
}

void screenChanged() { sdlhost::pictureChanged(); }

void presentFrame() {
    sdlhost::actOnSignal();
    if (!sdlhost::windowOpen()) return;
    sdlhost::pumpEvents();
    Ns slot = sdlhost::nextPresentSlot();
    if (nowNs() < slot) sleepUntil(slot);
    sdlhost::presentNow();
}

void setPointerVisible(bool visible) {
    pointerVisible = visible;
    sdlhost::showPointer(visible);
}

void waitMs(unsigned ms) {
    installSignalHandlers();
    waitUntil(nowNs() + static_cast<Ns>(ms) * msNs);
}

long wallSeconds() { return static_cast<long>(std::time(nullptr)); }

void speaker(unsigned hz) { sdlaudio::speaker(nowSeconds(), hz); }

bool filesWritten() { return true; }  // dosClose synced the file and its folder

void workWhileWaiting(bool (*step)()) {
    while (step()) {
    }
}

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
    while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) sdlhost::actOnSignal();
    restoreTerminal();
}

void exitProgram(int status) {
    shutDown();
    if (soundHung) _exit(status);  // its thread may still be inside SDL: no clean-up after it
    std::exit(status);
}

}  // namespace host
}  // namespace platform
