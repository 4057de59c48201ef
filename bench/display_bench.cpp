// The built game's display measured from outside, as a player without a GPU meets it: for a
// 2x window on a 1280 x 1024 desktop and for full screen on 1920 x 1080, each under an Xvfb of
// its own, the CPU of the game and of the X server together in each game wait (before a
// deal, hold selection with a card held, the mouse-on wait before a deal), the game's threads
// in those waits and its peak memory over a whole hand.
//   build/bench/display_bench build/kultakuningas [SECONDS]
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <dirent.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "process_clock.h"

namespace {

int threadsOf(pid_t pid) {
    std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    int n = 0;
    while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
    return n;
}

// A field of /proc/PID/status in kB ("VmHWM", "VmRSS").
long statusKb(pid_t pid, const char* field) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind(std::string(field) + ":", 0) == 0)
            return std::atol(line.c_str() + std::strlen(field) + 1);
    return -1;
}

struct Desktop {
    const char* name;
    int w, h;
    bool fullscreen;
};

constexpr Desktop desktops[] = {
    {"2x window on 1280 x 1024", 1280, 1024, false},
    {"full screen on 1920 x 1080", 1920, 1080, true},
};

pid_t xserver = -1;
std::string display;

bool startXvfb(const Desktop& d) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    xserver = fork();
    if (xserver == 0) {
        close(fds[0]);
        std::string screen = std::to_string(d.w) + "x" + std::to_string(d.h) + "x24";
        std::string fd = std::to_string(fds[1]);
        if (!freopen("/dev/null", "w", stderr)) _exit(127);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char buf[32] = {};
    ssize_t n = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    if (n <= 0) return false;
    display = ":" + std::to_string(std::atoi(buf));
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

void stopProcess(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

pid_t startGame(const char* path) {
    pid_t pid = fork();
    if (pid == 0) {
        char dir[] = "/tmp/display-bench-XXXXXX";
        if (!mkdtemp(dir) || chdir(dir) != 0) _exit(127);
        if (!freopen("out", "w", stdout) || !freopen("err", "w", stderr)) _exit(127);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// xdotool on the game's window: ARGS may use $s (the scale), $l and $t (the picture's corner).
void xdo(const char* args) {
    char command[1024];
    std::snprintf(
        command, sizeof command,
        "eval $(xdotool search --sync --name '^Kultakuningas$' getwindowgeometry --shell); "
        "s=$(awk -v w=$WIDTH -v h=$HEIGHT 'BEGIN { a = w / 640; b = h / 480; print (a < b ? a : b) }'); "
        "l=$(awk -v w=$WIDTH -v s=$s 'BEGIN { print int((w - int(640 * s)) / 2) }'); "
        "t=$(awk -v h=$HEIGHT -v s=$s 'BEGIN { print int((h - int(480 * s)) / 2) }'); "
        "xdotool windowfocus --sync $WINDOW %s",
        args);
    if (std::system(command) != 0) std::fprintf(stderr, "xdotool failed: %s\n", args);
}

// Full screen: F11, and what a window manager then does (Xvfb runs none), the window
// moved to the corner and made as large as the screen.
void fillScreen(const Desktop& d) {
    xdo("key F11");
    sleepSeconds(0.3);
    char args[128];
    std::snprintf(args, sizeof args, "windowmove --sync $WINDOW 0 0 windowsize --sync $WINDOW %d %d", d.w,
                  d.h);
    xdo(args);
    sleepSeconds(0.5);
}

// The CPU of the game and of the X server over the seconds, in per cent of one core.
void measure(const char* wait, pid_t game, double seconds) {
    sleepSeconds(0.7);  // what the last input started has ended
    double g = cpuSeconds(game), x = cpuSeconds(xserver), t = nowSeconds();
    int threads = threadsOf(game);
    sleepSeconds(seconds);
    double wall = nowSeconds() - t;
    double gp = 100 * (cpuSeconds(game) - g) / wall, xp = 100 * (cpuSeconds(xserver) - x) / wall;
    std::printf("  %-32s game %.2f %% + X %.2f %% = %.2f %% of one core; %d threads\n", wait, gp, xp, gp + xp,
                threads);
    std::fflush(stdout);
}

// Title, then a game by keys: before the deal, hold selection with a card held, the draw.
void keyboardGame(const char* path, const Desktop& d, double seconds) {
    pid_t game = startGame(path);
    sleepSeconds(1.5);
    if (d.fullscreen) fillScreen(d);
    xdo("key --delay 60 space space space space space Return");
    measure("before a deal (keys)", game, seconds);
    xdo("key space");
    sleepSeconds(2);
    xdo("key 1");
    measure("hold selection, a card held", game, seconds);
    xdo("key space");
    sleepSeconds(4);  // the draw, and a win's count if there is one
    xdo("key v");     // collects a win, or ends the game before a deal
    sleepSeconds(2);
    std::printf("  %-32s %.1f MB peak, %.1f MB now\n", "memory over a whole hand",
                statusKb(game, "VmHWM") / 1024.0, statusKb(game, "VmRSS") / 1024.0);
    std::fflush(stdout);
    stopProcess(game);
}

// Mouse switched on in the title, a game started by a click: the mouse-on wait before a deal.
void mouseGame(const char* path, const Desktop& d, double seconds) {
    pid_t game = startGame(path);
    sleepSeconds(1.5);
    if (d.fullscreen) fillScreen(d);
    xdo("key Return");  // "Hiiri" is lit at the start
    sleepSeconds(2);
    // The button of "Aloita peli".
    xdo("mousemove --window $WINDOW $(awk -v l=$l -v s=$s 'BEGIN { print int(l + 134 * s) }') "
        "$(awk -v t=$t -v s=$s 'BEGIN { print int(t + 289 * s) }') click 1");
    measure("before a deal (mouse on)", game, seconds);
    stopProcess(game);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: display_bench GAME [SECONDS]\n");
        return 2;
    }
    char game[PATH_MAX];
    if (!realpath(argv[1], game)) {
        std::fprintf(stderr, "display_bench: no game at %s\n", argv[1]);
        return 1;
    }
    double seconds = argc > 2 ? std::atof(argv[2]) : 10;
    for (const Desktop& d : desktops) {
        if (!startXvfb(d)) {
            std::fprintf(stderr, "display_bench: Xvfb did not start\n");
            return 1;
        }
        std::printf("%s:\n", d.name);
        std::fflush(stdout);
        keyboardGame(game, d, seconds);
        mouseGame(game, d, seconds);
        stopProcess(xserver);
    }
    return 0;
}
