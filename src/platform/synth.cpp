// The speaker synthesiser: each sample is the square wave's mean over the sample's interval,
// which band-limits its edges, and tone changes land at their stamped place in the output.
#include "platform/synth.h"

#include <cmath>

namespace platform {
namespace {

// A clock further than this from where it should be is set again (a stall, a resume).
constexpr double resyncSeconds = 0.1;
// A smaller stray beyond this is worked off by running the clock 0.1 % fast or slow.
constexpr double steerSeconds = 0.003;
constexpr double steerRate = 0.001;

// The integral of the +-1 square wave (+1 on the first half cycle) from phase 0 to f.
double squareIntegral(double f) {
    f -= std::floor(f);
    return f < 0.5 ? f : 1 - f;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate, double latency)
    : rate_(sampleRate), latency_(latency), secondsPerSample_(1.0 / sampleRate) {}

void SpeakerSynth::change(double atSeconds, unsigned hz) {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back({atSeconds, hz});
}

void SpeakerSynth::takeQueued() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Change& c : queued_) {
        // Stamps come from one steady clock, so they arrive in order; a late one is kept in
        // order all the same so that nothing jumps back in time.
        double at = pending_.empty() ? c.at : std::fmax(c.at, pending_.back().at);
        pending_.push_back({at, c.hz});
    }
    queued_.clear();
}

void SpeakerSynth::steerClock(double now, int frames) {
    double target = now - latency_;
    // Set again after a stall, or when this buffer would reach past now (a device that
    // takes samples faster than real time): changes not yet made cannot be placed.
    bool ahead = clock_ + frames * secondsPerSample_ > now;
    if (!started_ || ahead || std::fabs(target - clock_) > resyncSeconds) {
        clock_ = target;
        drift_ = 0;
        started_ = true;
    } else {
        drift_ += 0.05 * ((target - clock_) - drift_);  // smooths the callback's jitter
    }
    double steer = drift_ > steerSeconds ? steerRate : drift_ < -steerSeconds ? -steerRate : 0;
    secondsPerSample_ = (1 + steer) / rate_;
}

// The mean of the wave over [from, to), applying the changes that fall inside.
float SpeakerSynth::sampleOver(double from, double to) {
    double integral = 0;  // in seconds times amplitude
    double t = from;
    while (true) {
        double end = to;
        bool changeHere = !pending_.empty() && pending_.front().at < to;
        if (changeHere) end = std::fmax(pending_.front().at, t);
        if (hz_ != 0) {
            double advance = hz_ * (end - t);
            integral += (squareIntegral(phase_ + advance) - squareIntegral(phase_)) / hz_;
            phase_ += advance;
            phase_ -= std::floor(phase_);
        }
        t = end;
        if (!changeHere) break;
        hz_ = pending_.front().hz;
        pending_.pop_front();
    }
    return static_cast<float>(speakerVolume * integral / (to - from));
}

void SpeakerSynth::render(float* out, int frames, double now) {
    takeQueued();
    steerClock(now, frames);
    for (int i = 0; i < frames; ++i) {
        double next = clock_ + secondsPerSample_;
        out[i] = sampleOver(clock_, next);
        clock_ = next;
    }
}

}  // namespace platform
