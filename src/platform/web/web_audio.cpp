// The web host's speaker: each tone change goes to the page's script with the program's time,
// and the page's AudioWorklet renders it there with the window's synthesiser (synth.h, built
// into a module of its own). Browsers start sound only after a gesture, so nothing sounds
// before the first key or tap; the page's script holds the tones asked while its sound opens.
#include <emscripten.h>

#include "platform/web/web_host.h"

namespace platform {
namespace {

EM_JS(void, pageTone, (int hz, double atMs), { KK.audio.tone(hz, atMs); });

}  // namespace

namespace webhost {

void speaker(double atSeconds, unsigned hz) { pageTone(static_cast<int>(hz), atSeconds * 1000); }

void stopSound() { speaker(static_cast<double>(nowNs()) / secondNs, 0); }

}  // namespace webhost
}  // namespace platform
