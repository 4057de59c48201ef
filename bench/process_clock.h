// The clocks the benchmarks that watch the game from outside share: wall time, sleeps, and
// the CPU of another process from /proc.
#pragma once

#include <dirent.h>
#include <sys/types.h>
#include <time.h>

#include <fstream>
#include <string>

inline double nowSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

inline void sleepSeconds(double s) {
    timespec ts{static_cast<time_t>(s), static_cast<long>((s - static_cast<time_t>(s)) * 1e9)};
    nanosleep(&ts, nullptr);
}

// CPU seconds of every thread of the process so far.
inline double cpuSeconds(pid_t pid) {
    std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    double total = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(dir + "/" + e->d_name + "/schedstat");
        long long ns = 0;
        if (f >> ns) total += ns * 1e-9;
    }
    closedir(d);
    return total;
}
