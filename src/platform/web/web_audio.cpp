// The web host's speaker: the same synthesis as the window's (synth.h) renders the samples
// here, and page.js plays them through an AudioWorklet. Browsers start sound only after a
// gesture, so the synthesiser exists from the first key or tap on; tones before it are not
// heard. page.js suspends the audio context after a silence, as the window closes its device.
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

std::unique_ptr<SpeakerSynth> synth;
int rate = 0;
std::vector<float> chunk;
unsigned lastHz = 0;

EM_JS(void, pageTone, (int hz), { KK.audio.tone(hz); });
EM_JS(void, pagePlay, (const float* samples, int frames), { KK.audio.play(samples, frames); });

double nowSeconds() { return static_cast<double>(webhost::nowNs()) / 1e9; }

}  // namespace

namespace webhost {

void speaker(double atSeconds, unsigned hz) {
    lastHz = hz;
    if (synth) synth->change(atSeconds, hz);
    pageTone(static_cast<int>(hz));
}

void stopSound() { speaker(nowSeconds(), 0); }

}  // namespace webhost
}  // namespace platform

// ---- called by page.js ----
extern "C" {

// The audio context runs at this rate: the synthesiser starts, silent, with the tone that
// sounds now.
EMSCRIPTEN_KEEPALIVE void kk_audio_open(int sampleRate) {
    using namespace platform;
    rate = sampleRate;
    synth = std::make_unique<SpeakerSynth>(sampleRate, latencySeconds);
    chunk.assign(static_cast<std::size_t>(sampleRate * maxChunkSeconds), 0.0f);
    if (lastHz) synth->change(nowSeconds(), lastHz);
}

// The audio context was suspended and resumes: the synthesiser's clock starts afresh.
EMSCRIPTEN_KEEPALIVE void kk_audio_restart() {
    if (platform::synth) platform::synth->restart();
}

// Renders the samples up to the present (less the latency) and hands them to page.js.
EMSCRIPTEN_KEEPALIVE void kk_audio_pump() {
    using namespace platform;
    if (!synth) return;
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
