// The SDL host's speaker through a real SDL audio device: SDL's disk driver writes the samples
// to a file in the test's own scratch folder, the dummy video driver stands in for a display. Each
// test runs in its own process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "scratch_folder.h"

using namespace platform;

namespace {

constexpr int rate = 48000;
constexpr double slack = 0.003;

double seconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Starts graphics on the dummy video driver with the disk audio driver writing to path.
void startWithDiskSound(const std::string& path) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // The driver takes a 5.33 ms buffer every whole number of ms. At 5 it runs ahead of real
    // time, and the synthesiser keeps setting its clock back; at 6 it runs behind, as slowly
    // as no real device does, and the file keeps the samples' times for the first second.
    setenv("SDL_DISKAUDIODELAY", "6", 1);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
}

std::vector<float> samplesOf(const std::string& path) {
    std::vector<float> samples;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        float buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, sizeof(float), 4096, f)) > 0)
            samples.insert(samples.end(), buffer, buffer + n);
        std::fclose(f);
    }
    return samples;
}

// Start and end, in seconds of the file, of each run of sound in it.
std::vector<std::pair<double, double>> tonesIn(const std::vector<float>& s) {
    std::vector<std::pair<double, double>> tones;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) continue;
        std::size_t end = i;
        while (end < s.size() && s[end] != 0) ++end;
        tones.push_back({static_cast<double>(i) / rate, static_cast<double>(end) / rate});
        i = end;
    }
    return tones;
}

// Waits until the device has been opened `opens` times and closed after the silence that it
// keeps open for 2 s, and until also() holds; a busy machine may stretch all of it. False when
// that is not so after 10 s.
bool closesAfterTheSilence(
    int opens, const std::function<bool()>& also = [] { return true; }) {
    auto closed = [&] { return sdlaudio::figures().opens == opens && !sdlaudio::figures().open && also(); };
    double until = seconds() + 10;
    while (!closed() && seconds() < until) delay(50);
    return closed();
}

struct TwoTones {
    double on1, off1, on2, off2;  // when each was asked for and ended
};

// Two 30 ms tones 30 ms apart; asked runs once the first has been asked for.
TwoTones playTwoTones(const std::function<void()>& asked = [] {}) {
    TwoTones t{};
    t.on1 = seconds();
    sound(700);
    asked();
    delay(30);
    t.off1 = seconds();
    nosound();
    delay(30);
    t.on2 = seconds();
    sound(900);
    delay(30);
    t.off2 = seconds();
    nosound();
    return t;
}

// A tone asked for at once, before the device has opened, is not lost: it plays whole, late.
// Once the device has closed after the silence, two tones open it again and keep their length
// and their spacing. The file's times are a real device's only roughly (the driver's pace
// wanders when the machine is busy), so they are held to 3 ms here; the synthesiser's own
// test holds the placing of tones across a reopening to 1 ms.
TEST(SdlSound, EarlyTonesPlayLateAndAReopenedDeviceKeepsTheTiming) {
    ScratchFolder scratch("sdl-sound");
    std::string path = (scratch.path() / "sound.raw").string();
    startWithDiskSound(path);
    bool early = sdlaudio::figures().rate == 0;
    double on = seconds();
    sound(1000);
    delay(30);
    double off = seconds();
    nosound();
    ASSERT_TRUE(closesAfterTheSilence(1));
    std::vector<std::pair<double, double>> first = tonesIn(samplesOf(path));
    ASSERT_EQ(first.size(), 1u) << (early ? "asked before the device opened" : "asked after it opened");
    EXPECT_NEAR(first[0].second - first[0].first, off - on, slack);

    // The file must show the tones as the program made them, each within the slack.
    TwoTones made = playTwoTones();
    ASSERT_TRUE(closesAfterTheSilence(2));
    std::vector<std::pair<double, double>> again = tonesIn(samplesOf(path));  // the file anew
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NEAR(again[0].second - again[0].first, made.off1 - made.on1, slack);
    EXPECT_NEAR(again[1].second - again[1].first, made.off2 - made.on2, slack);
    EXPECT_NEAR(again[1].first - again[0].first, made.on2 - made.on1, slack);
    closegraph();
    EXPECT_TRUE(sdlaudio::stop());
}

// A device slow to open again must not cut the tone that opens it: the disk driver writes into
// a pipe whose reader comes back only 40 ms after that tone was asked for (the reader has seen
// the end of the first opening by then, so that the second cannot write into it). The tone
// plays whole and the next keeps its place after it.
TEST(SdlSound, ADeviceSlowToOpenAgainDelaysTheToneWhole) {
    ScratchFolder scratch("sdl-sound-pipe");
    std::string path = (scratch.path() / "sound.pipe").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::atomic<bool> toneAsked{false};
    std::vector<std::vector<float>> openings;  // the samples of each opening of the device
    std::atomic<int> openingsRead{0};
    std::thread reader([&] {
        for (int n = 0; n < 2; ++n) {
            if (n == 1) {
                while (!toneAsked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
            int fd = open(path.c_str(), O_RDONLY);
            std::vector<float> samples;
            float buffer[1024];
            ssize_t got;
            while ((got = read(fd, buffer, sizeof buffer)) > 0)
                samples.insert(samples.end(), buffer, buffer + got / sizeof(float));
            close(fd);
            openings.push_back(std::move(samples));
            ++openingsRead;
        }
    });
    startWithDiskSound(path);
    sound(1000);
    delay(30);
    nosound();
    ASSERT_TRUE(closesAfterTheSilence(1, [&] { return openingsRead == 1; }));
    TwoTones made = playTwoTones([&] { toneAsked = true; });
    ASSERT_TRUE(closesAfterTheSilence(2));
    closegraph();
    EXPECT_TRUE(sdlaudio::stop());
    reader.join();
    ASSERT_EQ(openings.size(), 2u);
    std::vector<std::pair<double, double>> again = tonesIn(openings[1]);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_NEAR(again[0].second - again[0].first, made.off1 - made.on1, slack) << "the first tone whole";
    EXPECT_NEAR(again[1].first - again[0].first, made.on2 - made.on1, slack) << "the second in its place";
}

}  // namespace
