// What one frame of the window costs, in the game's own process: a blink of the deal
// button, a whole redraw in full screen, and the frames a deal's animation shows. Run it
// under an Xvfb of the desktop to measure, e.g. for full screen at 1920 x 1080:
//   KK_XVFB_SCREEN=1920x1080x24 tests/x11/xvfb-run.sh build/bench/frame_bench
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "game/cards.h"
#include "game/game.h"
#include "game/state.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_stats.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "view/deck.h"
#include "view/gamescreen.h"

using platform::sdlstats::Stats;

namespace {

struct Span {
    long long frames, ns;
};

Span since(const Stats& before) {
    const Stats& s = platform::sdlstats::stats();
    return {s.frames - before.frames, s.presentTotalNs - before.presentTotalNs};
}

// The deal button's entry changed and shown, as the wait's blink does, many times over.
void blinks() {
    const Stats before = platform::sdlstats::stats();
    for (int i = 0; i < 40; ++i) {
        platform::setpalette(2, i % 2 ? 2 : 58);
        platform::delay(40);
    }
    Span s = since(before);
    const Stats& now = platform::sdlstats::stats();
    double drawn = (now.convertTotalNs - before.convertTotalNs) * 1e-6;
    std::printf("a blink: %.3f ms a frame (%.3f ms of it drawing) over %lld frames\n",
                s.frames ? s.ns * 1e-6 / s.frames : 0.0, s.frames ? drawn / s.frames : 0.0, s.frames);
    auto cpu = [&](const auto& later, const auto& earlier) {
        if constexpr (requires { later.presentCpuTotalNs; })
            std::printf("  the program's CPU in a blink's frame: %.3f ms\n",
                        s.frames ? (later.presentCpuTotalNs - earlier.presentCpuTotalNs) * 1e-6 / s.frames
                                 : 0.0);
    };
    cpu(now, before);
}

// F11, and what a window manager then does: the window moved to the corner and made as
// large as the screen (Xvfb runs none).
void wholeRedrawInFullScreen() {
    if (std::system("xdotool search --sync --name '^Kultakuningas$' windowfocus --sync key F11 sleep 0.3 "
                    "windowmove --sync 0 0 windowsize --sync 100% 100%") != 0)
        std::fprintf(stderr, "xdotool failed\n");
    platform::delay(300);
    const Stats& s = platform::sdlstats::stats();
    std::printf("after the switch: the first whole redraw of a new framebuffer %.3f ms at most\n",
                s.presentMaxNs * 1e-6);
    // The window covered by another and uncovered: exposed, it is redrawn whole into the same
    // framebuffer.
    Display* x = XOpenDisplay(nullptr);
    for (int i = 0; x && i < 5; ++i) {
        const Stats before = s;
        XSetWindowAttributes a{};
        a.override_redirect = True;
        Window cover = XCreateWindow(x, DefaultRootWindow(x), 0, 0, DisplayWidth(x, 0), DisplayHeight(x, 0),
                                     0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &a);
        XMapRaised(x, cover);
        XSync(x, False);
        platform::delay(50);
        XDestroyWindow(x, cover);
        XSync(x, False);
        platform::delay(100);
        Span e = since(before);
        std::printf("exposed: %lld frames, %.3f ms\n", e.frames, e.ns * 1e-6);
    }
    if (x) XCloseDisplay(x);
    // The older host redrew every frame whole and kept no figures of its own for that.
    auto report = [](const auto& figures) {
        if constexpr (requires { figures.fullMaxNs; })
            std::printf(
                "a whole redraw in full screen: %.3f ms at most, %.3f ms on average over %lld; drawing "
                "a frame %.3f ms at most\n",
                figures.fullMaxNs * 1e-6,
                figures.fullFrames ? figures.fullTotalNs * 1e-6 / figures.fullFrames : 0.0,
                figures.fullFrames, figures.convertMaxNs * 1e-6);
        else std::printf("a frame, every one whole: %.3f ms at most\n", figures.presentMaxNs * 1e-6);
    };
    report(s);
}

// The first deal of a hand and its animations.
void deal() {
    startGame(0);
    const Stats before = platform::sdlstats::stats();
    clearHand();
    chargeBet();
    dealCards(1);
    Span s = since(before);
    std::printf("a deal: %lld frames, %.3f ms a frame\n", s.frames, s.frames ? s.ns * 1e-6 / s.frames : 0.0);
}

}  // namespace

int main() {
    startGraphics();
    drawTitleScreen();
    keepCardBack();
    platform::delay(200);
    deal();
    blinks();
    wholeRedrawInFullScreen();
    deal();
    blinks();
    platform::closegraph();
    return 0;
}
