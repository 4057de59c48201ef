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

// All of it under mutex, except what the audio callback shares: rendering, and the held tones
// under heldMutex. Locks are taken in this order: mutex, SDL's device lock (the callback runs
// under it), heldMutex, the synthesiser's own.
std::mutex mutex;
std::condition_variable wake, finished;
SDL_Thread* worker = nullptr;  // an SDL thread: SDL frees its thread-local data at the end
bool started = false, quitting = false, done = false;
bool looked = false;  // the first look for a device has ended
bool absent = false;  // no device (or it went away): the program plays silently
unsigned lastHz = 0;  // the tone asked for last
// Program time after which the device may close, before the held tones' lateness; 0 while
// sounding.
double closeAt = 0;
std::unique_ptr<SpeakerSynth> synth;
SDL_AudioDeviceID device = 0;
bool closing = false;  // the device is being closed, without the lock
int rate = 0, frames = 0;
int opens = 0;  // times the device was opened
std::atomic<SpeakerSynth*> rendering{nullptr};

// Tones asked while no device renders wait in early until its first render after an opening,
// which alone knows how late they must play so that none is cut: a device's thread can start
// late on a busy machine.
std::mutex heldMutex;
bool holding = true;             // changes go to early, not yet to the synthesiser
std::atomic<bool> armed{false};  // the next render hands the held tones over
double lateBy = 0;               // added to stamps while the tones held for an opening play
std::vector<Stamp> early;

double programSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

double latency() { return speakerLatency(rate, frames); }

// The held tones go to the synthesiser, all moved by as much as the first would start before
// `earliest`: none is cut, and their spacing stays. Call it under heldMutex.
void releaseHeldTones(double earliest) {
    if (!early.empty()) lateBy = std::max(0.0, earliest - early.front().at);
    for (const Stamp& s : early) synth->change(s.at + lateBy, s.hz);
    early.clear();
    holding = false;
}

// At the first render after an opening the synthesiser's clock starts at now less the
// latency: the held tones start there.
void releaseAtFirstRender(double now) {
    if (!armed.load()) return;
    std::lock_guard<std::mutex> lock(heldMutex);
    if (!armed) return;  // the device closed meanwhile
    releaseHeldTones(now - latency());
    armed = false;
}

void audioCallback(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    int count = len / static_cast<int>(sizeof(float));
    SpeakerSynth* s = rendering.load();
    double now = programSeconds();
    if (s) releaseAtFirstRender(now);
    if (s) s->render(out, count, now);
    else std::fill(out, out + count, 0.0f);
}

// The device is about to run: its first render takes the held tones.
void armRelease() {
    std::lock_guard<std::mutex> lock(heldMutex);
    armed = true;
}

// The device is closing: changes are held again, and what was held and not rendered is gone.
void holdAgain() {
    std::lock_guard<std::mutex> lock(heldMutex);
    armed = false;
    holding = true;
    lateBy = 0;
    early.clear();
}

double heldLateness() {
    std::lock_guard<std::mutex> lock(heldMutex);
    return lateBy;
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

// The first opening: the synthesiser is made, and the tones asked for meanwhile play from its
// first render.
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
    double lastAt = programSeconds() - latency() - closeAfterSilenceSeconds;
    {
        std::lock_guard<std::mutex> held(heldMutex);
        if (!early.empty()) lastAt = early.back().at;
    }
    // Nothing asked for yet: it may close at once; else once the held tones have played out.
    closeAt = lastHz ? 0 : lastAt + latency() + closeAfterSilenceSeconds;
    rendering = synth.get();
    opens = 1;
    armRelease();
    SDL_PauseAudioDevice(device, 0);
    return true;
}

// Opens or closes the device as the tones ask, until stop(); lock is held between steps.
void serve(std::unique_lock<std::mutex>& lock) {
    while (!quitting) {
        double now = programSeconds();
        double closesAt = closeAt + heldLateness();
        bool wanted = lastHz != 0 || now < closesAt || armed;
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
            // A device slow to open, or slow to render, would cut the start of the tone that
            // opened it: the tones held meanwhile play whole instead, as much later as the
            // first render came beyond the latency. A quick one moves nothing.
            armRelease();
            SDL_PauseAudioDevice(d, 0);
            ++opens;
        } else if (!wanted && device) {
            SDL_AudioDeviceID d = device;
            device = 0;
            holdAgain();
            closing = true;
            lock.unlock();
            SDL_CloseAudioDevice(d);  // the callback has stopped once this returns
            lock.lock();
            closing = false;
        } else if (device && (closeAt > 0 || armed)) {
            // Until the first render the lateness is not known: it is looked at again at the
            // earliest time the device could close, and now and then while it is due.
            double seconds = armed ? std::max(closesAt - now, 0.05) : closesAt - now + 0.001;
            auto wait = std::chrono::duration<double>(seconds);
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
        holdAgain();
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
    {
        std::lock_guard<std::mutex> held(heldMutex);
        if (holding) early.push_back({atSeconds, hz});
        else synth->change(atSeconds + lateBy, hz);
    }
    bool wakeWorker = (hz != 0 && !device) || (hz == 0 && lastHz != 0);
    lastHz = hz;
    closeAt = hz != 0 ? 0 : atSeconds + (synth ? latency() : 0) + closeAfterSilenceSeconds;
    if (wakeWorker) wake.notify_one();
}

bool settle() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!started || !worker) return true;
    return finished.wait_for(lock, std::chrono::seconds(1), [] { return looked || done; });
}

Figures figures() {
    std::lock_guard<std::mutex> lock(mutex);
    return {synth ? rate : 0, frames, synth ? latency() * 1000 : 0, opens, device != 0 || closing};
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
