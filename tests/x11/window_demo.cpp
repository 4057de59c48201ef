// A small program on the SDL host for the window tests: it draws, reads keys or the mouse,
// and reports what it got on standard output, one line at a time.
//   window_demo pattern   16 colour bars; each key sets a palette change, 'q' ends
//   window_demo keys      prints every getch code; 'q' ends
//   window_demo mouse     prints "x y buttons" for each click; three clicks end
//   window_demo nodisplay prints initgraph's result and message
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

using namespace platform;

void say(const char* format, int a = 0, int b = 0, int c = 0) {
    std::printf(format, a, b, c);
    std::fflush(stdout);
}

bool startGraphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    if (result != grOk) std::printf("initgraph failed %d: %s\n", result, grapherrormsg(result));
    std::fflush(stdout);
    return result == grOk;
}

// Bars of index 0..15, 40 pixels wide each, with a white frame at the screen's edge.
void drawBars() {
    for (int i = 0; i < 16; ++i) {
        setfillstyle(SOLID_FILL, i);
        bar(40 * i, 0, 40 * i + 39, 479);
    }
    setcolor(15);
    line(0, 0, 639, 0);
    line(0, 479, 639, 479);
}

void pattern() {
    drawBars();
    say("drawn\n");
    // Each key shows the next step: two entries change, then the background takes entry 4.
    for (int step = 0; getch() != 'q'; ++step) {
        if (step == 0) {
            setpalette(1, 62);   // index 1 turns yellow
            setpalette(14, 68);  // only the low six bits count: 4, red
        } else {
            setbkcolor(4);
        }
        say("palette %d\n", step);
    }
}

void keys() {
    setfillstyle(SOLID_FILL, 1);
    bar(0, 0, 639, 479);
    say("ready\n");
    for (int c = 0; c != 'q';) {
        c = getch();
        say("%d\n", c);
    }
}

void mouse() {
    resetMouse();
    showMouse();
    say("ready\n");
    for (int clicks = 0; clicks < 3; ++clicks) {
        int16 x = 0, y = 0, buttons = 0;
        while (buttons == 0) readMouse(&x, &y, &buttons);
        say("%d %d %d\n", x, y, buttons);
        while (buttons != 0) readMouse(&x, &y, &buttons);
    }
    hideMouse();
}

}  // namespace

int main(int argc, char** argv) {
    const char* what = argc > 1 ? argv[1] : "";
    if (std::strcmp(what, "nodisplay") == 0) return startGraphics() ? 1 : 0;
    if (!startGraphics()) return 1;
    if (std::strcmp(what, "pattern") == 0) pattern();
    else if (std::strcmp(what, "keys") == 0) keys();
    else if (std::strcmp(what, "mouse") == 0) mouse();
    else say("unknown mode\n");
    closegraph();
    exitProgram(0);
}
