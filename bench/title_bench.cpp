// Measures the built game from outside, as a player meets it: the time from start to the
// first title picture and to the complete title (the mouse label drawn after its pause),
// and the CPU the game uses in the title wait and in the mouse-on wait, for each audio
// setting. Run it in a display with xdotool, e.g.
//   tests/x11/xvfb-run.sh build/bench/title_bench build/kultakuningas
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "process_clock.h"

namespace {

struct Setting {
    const char* name;
    const char* audioDriver;  // SDL_AUDIODRIVER, or nullptr for SDL's own choice
};

constexpr Setting settings[] = {
    {"no sound card (SDL's choice)", nullptr},
    {"dummy audio driver", "dummy"},
    {"disk audio driver", "disk"},
};

// The game started in an empty directory of its own, output kept in files there.
struct Game {
    pid_t pid = -1;
    std::string dir;
    double startedAt = 0;
};

Game startGame(const char* path, const Setting& s) {
    Game g;
    char dir[] = "/tmp/title-bench-XXXXXX";
    g.dir = mkdtemp(dir) ? dir : "/tmp";
    g.startedAt = nowSeconds();
    g.pid = fork();
    if (g.pid == 0) {
        if (chdir(g.dir.c_str()) != 0) _exit(127);
        if (s.audioDriver) setenv("SDL_AUDIODRIVER", s.audioDriver, 1);
        else unsetenv("SDL_AUDIODRIVER");
        if (!freopen("out", "w", stdout) || !freopen("err", "w", stderr)) _exit(127);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    return g;
}

// Ends the game and removes its directory; returns the number of lines it wrote to stderr.
int stopGame(Game& g) {
    kill(g.pid, SIGTERM);
    waitpid(g.pid, nullptr, 0);
    std::ifstream err(g.dir + "/err");
    int lines = 0;
    for (std::string line; std::getline(err, line);) ++lines;
    std::string cleanup = "rm -rf '" + g.dir + "'";
    if (std::system(cleanup.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", g.dir.c_str());
    return lines;
}

// The top-level window named Kultakuningas, or 0.
Window findWindow(Display* dpy) {
    Window root = DefaultRootWindow(dpy), parent, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(dpy, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(dpy, children[i], &name) && name && std::strcmp(name, "Kultakuningas") == 0)
            found = children[i];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}

// Whether every point (screen pixels of 640 x 480) shows its colour in the window, which
// shows the picture at a whole scale from its top left corner.
struct Probe {
    int x, y;
    unsigned rgb;
};

unsigned rgbAt(XImage* image, int x, int y) {
    unsigned long p = XGetPixel(image, x, y);
    return static_cast<unsigned>(((p & image->red_mask) >> 16 & 0xFF) << 16 |
                                 ((p & image->green_mask) >> 8 & 0xFF) << 8 | (p & image->blue_mask & 0xFF));
}

bool shows(Display* dpy, Window w, const std::vector<Probe>& probes) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) return false;
    int scale = std::max(1, a.width / 640);
    for (const Probe& p : probes) {
        XImage* image =
            XGetImage(dpy, w, p.x * scale + scale / 2, p.y * scale + scale / 2, 1, 1, AllPlanes, ZPixmap);
        if (!image) return false;
        bool match = rgbAt(image, 0, 0) == p.rgb;
        XDestroyImage(image);
        if (!match) return false;
    }
    return true;
}

// The brown background and the yellow face of "Hiiri": the title is on the screen.
const std::vector<Probe> titleProbes = {{600, 300, 0xAA5500}, {134, 318, 0xFFFF55}, {20, 20, 0xAA5500}};
// The light red of the "ON" label's "O", at its left stem: drawn after the label's pause.
const std::vector<Probe> labelProbes = {{272, 318, 0xFF5555}};

struct Times {
    double title = -1, complete = -1;  // seconds after the start, -1 when not seen in 5 s
};

// Watches the window every half millisecond until the complete title shows. The window is
// looked for afresh each time: SDL may replace its first window when the renderer starts.
Times watchStart(Display* dpy, const Game& g) {
    Times t;
    while (nowSeconds() - g.startedAt < 5) {
        Window w = findWindow(dpy);
        if (w && t.title < 0 && shows(dpy, w, titleProbes)) t.title = nowSeconds() - g.startedAt;
        if (w && t.title >= 0 && shows(dpy, w, labelProbes)) {
            t.complete = nowSeconds() - g.startedAt;
            break;
        }
        sleepSeconds(0.0005);
    }
    return t;
}

double cpuPercentOver(pid_t pid, double seconds) {
    double cpu = cpuSeconds(pid), wall = nowSeconds();
    sleepSeconds(seconds);
    return 100 * (cpuSeconds(pid) - cpu) / (nowSeconds() - wall);
}

// Windows come and go while the game starts; a request about one that just went is no failure.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

void pressEnter() {
    if (std::system("xdotool search --name '^Kultakuningas$' windowfocus --sync key Return") != 0)
        std::fprintf(stderr, "xdotool failed\n");
}

struct Figures {
    std::vector<Times> starts;
    double titleCpu = 0, mouseCpu = 0;
    int stderrLines = 0;
};

Figures measure(Display* dpy, const char* game, const Setting& s, int starts, double cpuWindow) {
    Figures f;
    for (int i = 0; i < starts; ++i) {
        Game g = startGame(game, s);
        f.starts.push_back(watchStart(dpy, g));
        if (i + 1 == starts) {
            sleepSeconds(1);
            f.titleCpu = cpuPercentOver(g.pid, cpuWindow);
            pressEnter();
            sleepSeconds(1);
            f.mouseCpu = cpuPercentOver(g.pid, cpuWindow);
        }
        f.stderrLines = stopGame(g);
        sleepSeconds(0.2);
    }
    return f;
}

void report(const Setting& s, const Figures& f) {
    std::vector<double> title, complete;
    for (const Times& t : f.starts) {
        title.push_back(t.title * 1000);
        complete.push_back(t.complete * 1000);
    }
    std::sort(title.begin(), title.end());
    std::sort(complete.begin(), complete.end());
    std::printf("%s:\n", s.name);
    std::printf("  first title picture: median %.0f ms, range %.0f .. %.0f ms over %zu starts\n",
                title[title.size() / 2], title.front(), title.back(), title.size());
    std::printf("  complete title:      median %.0f ms, range %.0f .. %.0f ms\n",
                complete[complete.size() / 2], complete.front(), complete.back());
    std::printf("  CPU in the title wait %.2f %%, in the mouse-on wait %.2f %% of one core\n", f.titleCpu,
                f.mouseCpu);
    std::printf("  lines on stderr: %d\n", f.stderrLines);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: title_bench GAME [STARTS [CPU_SECONDS]]\n");
        return 2;
    }
    int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    double cpuWindow = argc > 3 ? std::max(1.0, std::atof(argv[3])) : 10;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "title_bench: no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    char game[PATH_MAX];
    if (!realpath(argv[1], game)) {  // the game starts in a directory of its own
        std::fprintf(stderr, "title_bench: no game at %s\n", argv[1]);
        return 1;
    }
    for (const Setting& s : settings) report(s, measure(dpy, game, s, starts, cpuWindow));
    XCloseDisplay(dpy);
    return 0;
}
