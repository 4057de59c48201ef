// The speaker synthesiser on its own samples: pitch, band-limiting, phase and timing.
#include "platform/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int rate = 48000;

struct Stamp {
    double at;
    unsigned hz;
};

// Renders seconds of output the way the audio callback would: buffer by buffer, each change
// made only once the program's time has reached it, the callback's time a little jittery.
// Sample i stands for program time i / rate.
std::vector<float> renderRun(const std::vector<Stamp>& stamps, double seconds, int buffer,
                             double jitter = 0) {
    platform::SpeakerSynth synth(rate, platform::speakerLatency(rate, buffer));
    double latency = platform::speakerLatency(rate, buffer);
    std::vector<float> out(static_cast<std::size_t>(seconds * rate));
    std::size_t made = 0;
    for (std::size_t done = 0; done < out.size(); done += buffer) {
        // The call for samples from time t comes when the program is at t + latency.
        double wobble = done == 0 ? 0 : jitter * std::sin(done * 0.37);
        double now = latency + static_cast<double>(done) / rate + wobble;
        while (made < stamps.size() && stamps[made].at <= now) {
            synth.change(stamps[made].at, stamps[made].hz);
            ++made;
        }
        int frames = static_cast<int>(std::min<std::size_t>(buffer, out.size() - done));
        synth.render(out.data() + done, frames, now);
    }
    return out;
}

// Times (in seconds) where the wave passes zero, interpolated between sample centres.
std::vector<double> crossings(const std::vector<float>& s) {
    std::vector<double> times;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if ((s[i - 1] < 0) != (s[i] < 0) && s[i - 1] != s[i]) {
            double f = s[i - 1] / (s[i - 1] - s[i]);
            times.push_back((i - 1 + 0.5 + f) / rate);
        }
    }
    return times;
}

// The amplitude of one frequency in the signal (a single DFT bin).
double amplitudeAt(const std::vector<float>& s, double hz) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double w = 2 * M_PI * hz * i / rate;
        re += s[i] * std::cos(w);
        im += s[i] * std::sin(w);
    }
    return 2 * std::hypot(re, im) / s.size();
}

TEST(Synth, RequestedFrequencyComesOut) {
    for (unsigned hz : {20u, 440u, 1000u, 5000u}) {
        std::vector<float> s = renderRun({{0.0, hz}}, 1.0, 512);
        EXPECT_NEAR(crossings(s).size(), 2.0 * hz, 2.0) << hz << " Hz";
    }
}

TEST(Synth, HighToneDoesNotAlias) {
    // A plain +-1 square at 5000 Hz folds its 9th harmonic (45 kHz) onto 3000 Hz at 1/9 of
    // the fundamental; the band-limited edges must keep that far lower.
    std::vector<float> s = renderRun({{0.0, 5000}}, 1.0, 512);
    double fundamental = amplitudeAt(s, 5000), folded = amplitudeAt(s, 3000);
    EXPECT_NEAR(fundamental, 4 / M_PI * platform::speakerVolume, 0.01);
    EXPECT_LT(folded, 0.02 * fundamental);
}

TEST(Synth, ToneChangeKeepsThePhase) {
    // At 1000 Hz the wave is low from 0.5 to 1.0 ms of each cycle. Changing to 1500 Hz at
    // 0.75 ms leaves a quarter cycle at the new pitch before the next rising edge: no edge
    // at the change itself, as a restarted or recomputed phase would make.
    double change = 0.1 + 0.00075;
    std::vector<float> s = renderRun({{0.0, 1000}, {change, 1500}}, 0.2, 512);
    std::vector<double> t = crossings(s);
    std::size_t after = 0;
    while (t[after] <= change) ++after;
    EXPECT_NEAR(t[after - 1], 0.1005, 1.0 / rate);
    EXPECT_NEAR(t[after], change + 0.25 / 1500, 1.0 / rate);
    EXPECT_NEAR(t[after + 1], change + 0.75 / 1500, 1.0 / rate);
}

TEST(Synth, QueuedTonesKeepTheirPlaceWhateverTheBuffer) {
    // Ten 30 ms tones with 30 ms pauses between them, as the program would stamp them.
    std::vector<Stamp> stamps;
    for (int k = 0; k < 10; ++k) {
        stamps.push_back({0.05 + 0.06 * k, 300u + 400u * k});
        stamps.push_back({0.08 + 0.06 * k, 0});
    }
    for (int buffer : {64, 256, 1024, 4096}) {
        std::vector<float> s = renderRun(stamps, 0.8, buffer, 0.002);
        for (std::size_t k = 0; k < 10; ++k) {
            double start = stamps[2 * k].at, end = stamps[2 * k + 1].at;
            std::size_t first = static_cast<std::size_t>((start - 0.01) * rate), last = 0;
            while (first < s.size() && s[first] == 0) ++first;
            for (std::size_t i = first; i < static_cast<std::size_t>((end + 0.01) * rate); ++i)
                if (s[i] != 0) last = i;
            EXPECT_NEAR(static_cast<double>(first) / rate, start, 0.001) << buffer << " tone " << k;
            EXPECT_NEAR(static_cast<double>(last + 1) / rate, end, 0.001) << buffer << " tone " << k;
        }
    }
}

TEST(Synth, AToneAfterTheDeviceWasClosedAndOpenedAgainKeepsItsTiming) {
    // Two tones 30 ms long, 30 ms apart, asked for a while after the device was closed: long
    // after, or soon after, as when a tone comes while the device is being closed. It opens
    // again when the first is asked (the host's worker takes a few ms for that) and its first
    // callback comes then; each later one a buffer on, a little jittery. Sample i of the new
    // device is heard at the program time (first callback - latency) + i / rate + latency.
    const int buffer = 256;
    double latency = platform::speakerLatency(rate, buffer);
    for (auto [asked, openTakes] : {std::pair{3.0, 0.0005}, {3.0, 0.008}, {0.15, 0.004}}) {
        SCOPED_TRACE(asked);
        SCOPED_TRACE(openTakes);
        platform::SpeakerSynth synth(rate, latency);
        std::vector<float> first(std::size_t{buffer} * 20);
        synth.change(0.0, 700);
        synth.change(0.03, 0);
        for (std::size_t done = 0; done < first.size(); done += buffer)
            synth.render(first.data() + done, buffer, latency + static_cast<double>(done) / rate);
        synth.restart();
        synth.change(asked, 900);
        synth.change(asked + 0.03, 0);
        synth.change(asked + 0.06, 1100);
        synth.change(asked + 0.09, 0);
        double start = asked + openTakes, clockAtStart = 0;
        std::vector<float> again(std::size_t{buffer} * 40);
        for (std::size_t done = 0; done < again.size(); done += buffer) {
            double now =
                start + static_cast<double>(done) / rate + (done ? 0.0005 * std::sin(done * 0.37) : 0);
            if (done == 0) clockAtStart = now - latency;
            synth.render(again.data() + done, buffer, now);
        }
        // Where each tone starts and ends, in program time.
        std::vector<double> edges;
        for (std::size_t i = 1; i < again.size(); ++i)
            if ((again[i - 1] == 0) != (again[i] == 0))
                edges.push_back(clockAtStart + static_cast<double>(i) / rate);
        ASSERT_EQ(edges.size(), 4u);
        const double want[] = {asked, asked + 0.03, asked + 0.06, asked + 0.09};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(edges[k], want[k], 0.001) << "edge " << k;
    }
}

TEST(Synth, SilentUntilAToneAndAfterIt) {
    std::vector<float> s = renderRun({{0.1, 800}, {0.2, 0}}, 0.4, 256);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        if (t < 0.099 || t > 0.201) {
            ASSERT_EQ(s[i], 0.0f) << "sample " << i;
        } else {
            ASSERT_LE(std::fabs(s[i]), platform::speakerVolume + 1e-6f) << "sample " << i;
        }
    }
}

}  // namespace
