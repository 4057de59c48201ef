// The web host's speaker: the same synthesis as the window's (synth.h) renders the samples
// here, and the page's script plays them through an AudioWorklet. Browsers start sound only after a
// gesture, so nothing sounds before the first key or tap. As the window closes its sound
// device after a silence, the page's script closes its audio context, and opens it again at the next
// tone: the tones asked for meanwhile are held here and play whole, as late as the opening
// took, as the window's do.
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/synth.h"
#include "platform/web/web_host.h"

namespace platform {
namespace {

// How far the samples run behind the program: the rendering follows the page's timers, so
// it waits a little for the program's tone changes.
constexpr double latencySeconds = 0.010;
// The most rendered at once: a longer gap (a busy program) resynchronises the synthesiser.
constexpr double maxChunkSeconds = 0.1;
// Tones held for an opening older than this are dropped (those from before the first gesture).
constexpr double holdSeconds = 0.5;

struct Stamp {
    double at;
    unsigned hz;
};

std::unique_ptr<SpeakerSynth> synth;
int rate = 0;
bool contextOpen = false;  // the page's script's audio context runs
double lateBy = 0;         // added to stamps while the tones held for an opening play
std::vector<Stamp> held;   // tones asked while no context was open
std::vector<float> chunk;  // the samples of one pump

EM_JS(void, pageTone, (int hz), { KK.audio.tone(hz); });
EM_JS(void, pagePlay, (const float* samples, int frames), { KK.audio.play(samples, frames); });

double nowSeconds() { return static_cast<double>(webhost::nowNs()) / 1e9; }

// The held tones go to the synthesiser, shifted so that the first of them starts now; those
// too old to be worth playing late leave only the tone they left sounding.
void releaseHeld(double now) {
    std::erase_if(held, [&](const Stamp& s) { return s.at < now - holdSeconds; });
    lateBy = held.empty() ? 0 : std::max(0.0, now - latencySeconds - held.front().at);
    for (const Stamp& s : held) synth->change(s.at + lateBy, s.hz);
    held.clear();
}

}  // namespace

namespace webhost {

void speaker(double atSeconds, unsigned hz) {
    if (synth && contextOpen) synth->change(atSeconds + lateBy, hz);
    else if (held.size() < 4096) held.push_back({atSeconds, hz});
    pageTone(static_cast<int>(hz));
}

void stopSound() { speaker(nowSeconds(), 0); }

}  // namespace webhost
}  // namespace platform

// ---- called by the page's script ----
extern "C" {

// An audio context runs at this rate: the synthesiser starts (or starts its clock afresh,
// with the wave's phase running on) and takes the tones held meanwhile.
EMSCRIPTEN_KEEPALIVE void kk_audio_open(int sampleRate) {
    using namespace platform;
    if (!synth || sampleRate != rate) {
        rate = sampleRate;
        synth = std::make_unique<SpeakerSynth>(sampleRate, latencySeconds);
        chunk.assign(static_cast<std::size_t>(sampleRate * maxChunkSeconds), 0.0f);
    } else {
        synth->restart();
    }
    contextOpen = true;
    releaseHeld(nowSeconds());
}

// The audio context closed after a silence: the next tones are held for the next opening.
EMSCRIPTEN_KEEPALIVE void kk_audio_closed() {
    platform::contextOpen = false;
    platform::lateBy = 0;
}

// Renders the samples up to the present (less the latency) and hands them to the page's script.
EMSCRIPTEN_KEEPALIVE void kk_audio_pump() {
    using namespace platform;
    if (!synth || !contextOpen) return;
    double now = nowSeconds();
    double behind = now - latencySeconds - synth->clock();
    int frames = static_cast<int>(behind * rate);
    if (behind > maxChunkSeconds || behind < -maxChunkSeconds) frames = rate / 100;  // resynchronises
    frames = std::clamp(frames, 0, static_cast<int>(chunk.size()));
    if (frames == 0) return;
    synth->render(chunk.data(), frames, now);
    pagePlay(chunk.data(), frames);
}

}  // extern "C"
