// Measures the SDL host: CPU while waiting, the pace of polls, delay accuracy, the first
// frame, key-to-screen latency and peak memory. Needs a display and xdotool for the keys.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_stats.h"

namespace {

using namespace platform;

// Drives the graphics host through its public calls and times them from inside the same process.
// The main function opens the screen, draws one bar and waits briefly so that a first frame
// exists, then runs the measurements one after another on one thread. Where a key is needed, a
// helper thread runs xdotool while the main thread waits in getch. Wall and CPU figures are
// differences between two readings, while the latency, frame and audio figures come from the
// host's own counters, printed after all the runs.
double nowSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Adds user and system time of all threads in this process, so the typing thread counts, but the
// xdotool child process does not.
double cpuSeconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

// Types keys into the window from another process after a pause, as a player would.
std::thread typeLater(double afterSeconds, const char* keys) {
    // Only the pointer to the keys is captured, so the text must outlive the thread; the callers
    // pass string literals. The caller must also join the thread, since destroying a joinable
    // std::thread ends the program.
    return std::thread([afterSeconds, keys] {
        std::this_thread::sleep_for(std::chrono::duration<double>(afterSeconds));
        char command[256];
        // The keys stand unquoted at the end, so the shell splits "a b c" into three arguments and
        // xdotool sends three keys.
        std::snprintf(command, sizeof command,
                      "xdotool search --name '^Kultakuningas$' windowfocus --sync key --delay 150 %s", keys);
        if (std::system(command) != 0) std::fprintf(stderr, "xdotool failed\n");
    });
}

// The idle wait's loop: a palette write and a key test per pass, for 10 s.
void pollingCpu() {
    double wall = nowSeconds(), cpu = cpuSeconds();
    long polls = 0;
    while (nowSeconds() - wall < 10) {
        setpalette(2, 2);
        kbhit();
        ++polls;
    }
    // Until here wall and cpu held the starting readings; from here they hold elapsed time. For
    // example, 0.5 CPU seconds over 10 s prints as 5 %.
    wall = nowSeconds() - wall;
    cpu = cpuSeconds() - cpu;
    std::printf("polling wait (kbhit loop), 10 s: CPU %.2f %% of one core, %ld polls\n", 100 * cpu / wall,
                polls);
}

void blockingCpu() {
    // The 10 s pause makes this wait about as long as the polling one, so the two percentages can
    // be compared.
    std::thread typist = typeLater(10, "x");
    double wall = nowSeconds(), cpu = cpuSeconds();
    int key = getch();
    wall = nowSeconds() - wall;
    cpu = cpuSeconds() - cpu;
    typist.join();
    std::printf("blocking wait (getch), %.1f s: CPU %.3f %% of one core (key %d)\n", wall, 100 * cpu / wall,
                key);
}

void pollLength() {
    double shortest = 1e9, longest = 0;
    for (int run = 0; run < 5; ++run) {
        double start = nowSeconds();
        for (int i = 0; i < 2001; ++i) kbhit();
        double took = nowSeconds() - start;
        shortest = std::min(shortest, took);
        longest = std::max(longest, took);
    }
    std::printf("2001 polls: %.3f .. %.3f s over 5 runs\n", shortest, longest);
}

void delayError(unsigned ms, int runs) {
    double sum = 0, worst = 0, least = 1e9;
    for (int i = 0; i < runs; ++i) {
        double start = nowSeconds();
        delay(ms);
        // Positive when the delay overran, negative when it returned early: 40.3 ms for delay(40)
        // gives 0.3.
        double error = (nowSeconds() - start) * 1000 - ms;
        sum += error;
        worst = std::max(worst, error);
        least = std::min(least, error);
    }
    std::printf("delay(%u) over %d runs: error mean %.3f ms, min %.3f ms, max %.3f ms\n", ms, runs,
                sum / runs, least, worst);
}

// Each key changes the picture at once; the host notes when the frame showing it is out.
void keyToPresent() {
    // Ten keys for the ten getch calls below; the two counts must stay equal.
    std::thread typist = typeLater(0.2, "a b c d e f g h i j");
    for (int i = 0; i < 10; ++i) {
        getch();
        // Gives colours 1 to 10 over the loop, so each bar differs from the one before it.
        setfillstyle(SOLID_FILL, 1 + i % 14);
        bar(100, 100, 300, 300);
    }
    // Earlier bars are followed by another getch, but the last is not; this wait lets its frame go
    // out.
    delay(50);
    typist.join();
}

}  // namespace

int main() {
    double start = nowSeconds();
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::printf("no display: %s\n", grapherrormsg(grNotDetected));
        return 1;
    }
    bar(0, 0, 639, 479);
    delay(1);  // the first frame goes out at the first wait
    const sdlstats::Stats& s = sdlstats::stats();
    // The host's time stamp is subtracted from directly by nowSeconds, so both must count from the
    // same monotonic clock.
    std::printf("first frame: %.1f ms after main() began (%.1f ms inside initgraph)\n",
                (s.firstFrameAtNs * 1e-9 - start) * 1000, s.openToFirstFrameNs * 1e-6);
    std::printf("window scale %d, refresh %d Hz\n", s.scale, s.refreshHz);
    // The runs below take over 20 s, and piped output would otherwise stay in the buffer
    // meanwhile.
    std::fflush(stdout);

    pollLength();
    delayError(3, 50);
    delayError(40, 20);
    delayError(1111, 3);
    keyToPresent();
    pollingCpu();
    blockingCpu();

    // The mean falls back to 0 when no key was counted, which avoids a division by zero.
    std::printf("key to present: mean %.2f ms, max %.2f ms over %lld keys\n",
                s.keyToPresentCount ? s.keyToPresentTotalNs * 1e-6 / s.keyToPresentCount : 0.0,
                s.keyToPresentMaxNs * 1e-6, s.keyToPresentCount);
    std::printf(
        "frame conversion and upload: mean %.3f ms, max %.3f ms; present: mean %.3f ms, "
        "max %.3f ms over %lld frames\n",
        s.frames ? s.convertTotalNs * 1e-6 / s.frames : 0.0, s.convertMaxNs * 1e-6,
        s.frames ? s.presentTotalNs * 1e-6 / s.frames : 0.0, s.presentMaxNs * 1e-6, s.frames);
    sdlaudio::Figures a = sdlaudio::figures();
    std::printf("audio %s (%d Hz, %d frames, %.1f ms behind), opened %d times, open now: %s\n",
                a.rate ? "found" : "none", a.rate, a.frames, a.latencyMs, a.opens, a.open ? "yes" : "no");
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes, hence the single division by 1024.
    std::printf("peak resident memory: %.1f MB\n", u.ru_maxrss / 1024.0);
    closegraph();
    exitProgram(0);
}
