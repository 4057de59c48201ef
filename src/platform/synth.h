// The PC speaker as samples: a band-limited square wave that follows stamped tone changes.
// Free of SDL so that tests can render it without an audio device.
#pragma once

#include <deque>
#include <mutex>

namespace platform {

// Peak amplitude of the square wave, in full scale units: audible, not loud.
constexpr float speakerVolume = 0.2f;

// How far behind the program the output runs for an audio buffer of this many frames: a whole
// buffer plus room for the callback's jitter, so no change is rendered before it is made.
constexpr double speakerLatency(int sampleRate, int bufferFrames) {
    double latency = static_cast<double>(bufferFrames) / sampleRate + 0.008;
    return latency < 0.010 ? 0.010 : latency;
}

class SpeakerSynth {
public:
    // Mono samples at sampleRate; each change is heard latency seconds after its stamp.
    SpeakerSynth(int sampleRate, double latency);

    // Queues a tone change (0 Hz = silence) stamped with the program's time in seconds.
    // Safe to call from any thread while another renders.
    void change(double atSeconds, unsigned hz);

    // Fills out with the next frames; now is the program's time at the call. The samples
    // follow a sample clock, so only their count moves time forward; a clock that strays far
    // from now is set again, a small stray is worked off slowly.
    void render(float* out, int frames, double now);

    // The device was closed and is open again: the next render sets the clock afresh, and the
    // wave's phase runs on from where it stood. Call it while no render runs.
    void restart() { started_ = false; }

    // The program time that the next rendered sample stands for (for tests).
    double clock() const { return clock_; }

private:
    struct Change {
        double at;
        unsigned hz;
    };

    void takeQueued();
    void steerClock(double now, int frames);
    float sampleOver(double from, double to);

    const int rate_;
    const double latency_;
    std::mutex mutex_;
    std::deque<Change> queued_;   // filled by change(), under mutex_
    std::deque<Change> pending_;  // the render side's own copy, in stamp order
    bool started_ = false;
    double clock_ = 0;  // program time of the next sample
    double drift_ = 0;  // smoothed (now - latency) - clock_
    double secondsPerSample_ = 0;
    double phase_ = 0;  // cycles, 0..1; runs on across changes
    unsigned hz_ = 0;
};

}  // namespace platform
