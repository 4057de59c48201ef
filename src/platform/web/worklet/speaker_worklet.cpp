// The page's speaker inside its AudioWorklet: the window's synthesiser (synth.cpp), built alone
// into a small WebAssembly module, renders each block from the stamped tone changes the page posts.
// web.cmake exports its four functions.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/synth.h"

namespace platform {
namespace {

// The most frames the worklet asks for at once (its blocks are 128).
constexpr int maxFrames = 1024;
// A change that came later than its place was rendered moves it and those after it by its
// lateness, so that every tone stays whole; changes later than this are stale and land at once.
constexpr double maxShiftSeconds = 0.5;
// After a silence this long the shift starts again from nothing.
constexpr double quietResetSeconds = 0.25;
// A run of tones whose first change came late (the sound was opening, or the audio clock ran
// ahead in a burst) is moved this much further still, so that the changes after it come in time
// while the audio clock's first bursts settle: the run plays whole, a little later.
constexpr double runSlackSeconds = 0.02;
// The page's estimate of its clock may move by this much before a silence follows it.
constexpr double baseStraySeconds = 1e-4;

struct Change {
    double at;
    unsigned hz;
};

std::unique_ptr<SpeakerSynth> synth;
double latency = 0;
float samples[maxFrames];
std::vector<Change> waiting;  // changes posted since the last block
double shift = 0;             // seconds added to the stamps (see maxShiftSeconds)
Change last{-1e9, 0};         // the change placed last, as stamped
// The program's time less the audio clock's: fixed while a tone sounds, so that no move of the
// page's estimate stretches or cuts a tone; in a silence it follows the estimate.
double base = 0;
bool based = false;
bool idle = false;  // the last block was a silence, which the synthesiser did not render

// Nothing sounds and nothing placed is still to come.
bool silent() { return last.hz == 0 && synth->clock() >= last.at + shift; }

// Takes the page's estimate of its clock as the base, once at the start and then in silences.
void followPageClock(double audioSeconds, double pageSeconds) {
    double estimate = pageSeconds - audioSeconds;
    if (based && (!silent() || std::fabs(estimate - base) <= baseStraySeconds)) return;
    base = estimate;
    based = true;
    synth->restart();
}

// Places a change on the synthesiser's clock, which stands at the next sample to render.
void place(const Change& c, double clock) {
    bool runStarts = last.hz == 0 && c.at - last.at >= quietResetSeconds;
    if (runStarts) shift = 0;
    double late = clock - (c.at + shift);
    if (late > 0 && late <= maxShiftSeconds) shift += late + (runStarts ? runSlackSeconds : 0);
    synth->change(c.at + shift, c.hz);
    last = c;
}

}  // namespace
}  // namespace platform

extern "C" {

// Starts the synthesiser at this rate, each change heard latencySeconds after its stamp;
// returns where the rendered samples are read.
float* kk_synth_open(int sampleRate, double latencySeconds) {
    using namespace platform;
    synth = std::make_unique<SpeakerSynth>(sampleRate, latencySeconds);
    latency = latencySeconds;
    waiting.reserve(256);
    return samples;
}

// A tone change (0 Hz: silence) stamped with the program's time in seconds.
void kk_synth_change(double atSeconds, unsigned hz) { platform::waiting.push_back({atSeconds, hz}); }

// Renders frames (at most 1024) into the samples for the audio clock's time audioSeconds, which
// the page's clock estimates as pageSeconds; returns the frames rendered, none in a silence
// with no change waiting (the block is then all zeros).
int kk_synth_render(int frames, double audioSeconds, double pageSeconds) {
    using namespace platform;
    if (!synth) return 0;
    followPageClock(audioSeconds, pageSeconds);
    if (waiting.empty() && silent()) {
        idle = true;
        return 0;
    }
    if (idle) synth->restart();  // the clock stood still through the silence: set it afresh
    idle = false;
    double now = audioSeconds + base;
    synth->render(samples, 0, now);  // sets the clock, so the waiting changes see where it stands
    for (const Change& c : waiting) place(c, synth->clock());
    waiting.clear();
    frames = frames < maxFrames ? frames : maxFrames;
    synth->render(samples, frames, now);
    return frames;
}

// How long after its stamp the change placed last is heard: the latency and the shift.
double kk_synth_delay() { return platform::latency + platform::shift; }

}  // extern "C"
