// The speaker's sound device: a worker thread opens it off the path to the first frame and
// closes it once the last tone has played out, opening it again at the next tone. SDL's
// audio thread wakes for every buffer even while the device is paused, so only a closed
// device keeps the CPU idle through the long silent waits of the game.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/synth.h"

namespace platform::sdlaudio {
namespace {

// How long the device stays open after the last tone has played out: the game's sounds come
// in runs with short pauses between, and each opening costs a little.
constexpr double closeAfterSilenceSeconds = 2.0;
constexpr int wantedRate = 48000;
constexpr int wantedFrames = 256;

struct Stamp {
    double at;
    unsigned hz;
};

// All of it under mutex, except what the audio callback reads through rendering.
std::mutex mutex;
std::condition_variable wake, finished;
SDL_Thread* worker = nullptr;  // an SDL thread: SDL frees its thread-local data at the end
bool started = false, quitting = false, done = false;
bool looked = false;       // the first look for a device has ended
bool absent = false;       // no device (or it went away): the program plays silently
unsigned lastHz = 0;       // the tone asked for last
double closeAt = 0;        // program time after which the device may close; 0 while sounding
double lateBy = 0;         // added to stamps while the tones held for an opening play
std::vector<Stamp> early;  // tones asked while no device was open
std::unique_ptr<SpeakerSynth> synth;
SDL_AudioDeviceID device = 0;
int rate = 0, frames = 0;
int opens = 0;  // times the device was opened
std::atomic<SpeakerSynth*> rendering{nullptr};

double programSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void audioCallback(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    int count = len / static_cast<int>(sizeof(float));
    SpeakerSynth* s = rendering.load();
    if (s) s->render(out, count, programSeconds());
    else std::fill(out, out + count, 0.0f);
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Keeps libasound's messages off the terminal: with no sound card it prints eight lines while
// SDL looks for one, and the game simply plays silently then.
void silenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;  // no ALSA here, nothing to silence
    using SetHandler = int (*)(decltype(&ignoreAlsaMessage));
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaMessage);
    // Stays loaded: the handler must outlive SDL's use of the library.
}

// Opens the device, running. The first opening takes the rate and buffer the device likes;
// later ones ask for the same, so that the synthesiser carries on unchanged.
SDL_AudioDeviceID openDevice(bool first) {
    SDL_AudioSpec want{}, have{};
    want.freq = first ? wantedRate : rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(first ? wantedFrames : frames);
    want.callback = audioCallback;
    int changes = first ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE : 0;
    SDL_AudioDeviceID d = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
    if (!d) return 0;
    if (first) {
        rate = have.freq;
        frames = have.samples;
    }
    return d;
}

double latency() { return speakerLatency(rate, frames); }

// The tones held while no device was open go to the synthesiser, all moved by as much as the
// first would start before `earliest`: none is cut, and their spacing stays.
void releaseHeldTones(double earliest) {
    if (!early.empty()) lateBy = std::max(0.0, earliest - early.front().at);
    for (const Stamp& s : early) synth->change(s.at + lateBy, s.hz);
    early.clear();
}

// The first opening: the synthesiser is made, and the tones asked for meanwhile play from now.
bool openFirstTime() {
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioDeviceID d = openDevice(true);
    if (!d) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // its driver may keep a thread that looks for devices
        return false;
    }
    auto made = std::make_unique<SpeakerSynth>(rate, latency());
    std::lock_guard<std::mutex> lock(mutex);
    device = d;
    synth = std::move(made);
    double now = programSeconds();
    bool asked = !early.empty();
    double lastAsked = asked ? early.back().at : 0;
    releaseHeldTones(now);
    // Nothing asked for yet: it may close at once; else once the late tones have played out.
    double lastAt = asked ? lastAsked + lateBy : now - latency() - closeAfterSilenceSeconds;
    closeAt = lastHz ? 0 : lastAt + latency() + closeAfterSilenceSeconds;
    rendering = synth.get();
    opens = 1;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

// Opens or closes the device as the tones ask, until stop(); lock is held between steps.
void serve(std::unique_lock<std::mutex>& lock) {
    while (!quitting) {
        double now = programSeconds();
        bool wanted = lastHz != 0 || now < closeAt;
        if (wanted && !device && !absent) {
            lock.unlock();
            SDL_AudioDeviceID d = openDevice(false);
            lock.lock();
            device = d;
            if (!d) {
                absent = true;  // the device went away: silence from now on
                continue;
            }
            synth->restart();  // no callback runs yet: the new device starts paused
            // A device slow to open would cut the start of the tone that opened it: the tones
            // held meanwhile play whole instead, as much later as the opening took beyond the
            // latency. A quick opening moves nothing.
            double firstRender = programSeconds() + static_cast<double>(frames) / rate;
            releaseHeldTones(firstRender - latency());
            if (closeAt > 0) closeAt += lateBy;
            SDL_PauseAudioDevice(d, 0);
            ++opens;
        } else if (!wanted && device) {
            SDL_AudioDeviceID d = device;
            device = 0;
            lateBy = 0;
            lock.unlock();
            SDL_CloseAudioDevice(d);  // the callback has stopped once this returns
            lock.lock();
        } else if (device && closeAt > 0) {
            auto wait = std::chrono::duration<double>(closeAt - now + 0.001);
            wake.wait_for(lock, std::chrono::duration_cast<std::chrono::nanoseconds>(wait));
        } else {
            wake.wait(lock);
        }
    }
}

int run(void*) {
    bool opened = openFirstTime();
    std::unique_lock<std::mutex> lock(mutex);
    if (!opened) {
        absent = true;
        early.clear();
    }
    looked = true;
    finished.notify_all();
    if (opened) serve(lock);
    SDL_AudioDeviceID d = device;
    device = 0;
    lock.unlock();
    if (d) SDL_CloseAudioDevice(d);
    rendering = nullptr;
    if (opened) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    lock.lock();
    done = true;
    finished.notify_all();
    return 0;
}

}  // namespace

void start() {
    std::lock_guard<std::mutex> lock(mutex);
    if (started) return;
    started = true;
    worker = SDL_CreateThread(run, "speaker", nullptr);
    if (!worker) absent = true;  // no thread, no sound
}

void speaker(double atSeconds, unsigned hz) {
    std::lock_guard<std::mutex> lock(mutex);
    if (absent || quitting) return;
    double at = atSeconds + lateBy;
    if (synth && device) synth->change(at, hz);
    else early.push_back({at, hz});
    bool wakeWorker = (hz != 0 && !device) || (hz == 0 && lastHz != 0);
    lastHz = hz;
    closeAt = hz != 0 ? 0 : at + (synth ? latency() : 0) + closeAfterSilenceSeconds;
    if (wakeWorker) wake.notify_one();
}

bool settle() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!started || !worker) return true;
    return finished.wait_for(lock, std::chrono::seconds(1), [] { return looked || done; });
}

Figures figures() {
    std::lock_guard<std::mutex> lock(mutex);
    return {synth ? rate : 0, frames, synth ? latency() * 1000 : 0, opens, device != 0};
}

bool stop() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!started) return true;
    quitting = true;
    wake.notify_all();
    if (!worker) return true;
    if (!finished.wait_for(lock, std::chrono::seconds(1), [] { return done; })) {
        SDL_DetachThread(worker);
        worker = nullptr;
        return false;
    }
    lock.unlock();
    SDL_WaitThread(worker, nullptr);
    worker = nullptr;
    return true;
}

}  // namespace platform::sdlaudio
