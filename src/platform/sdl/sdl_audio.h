// The speaker's sound device for the SDL host, kept by a thread of its own. No SDL type here.
#pragma once

namespace platform::sdlaudio {

// Starts looking for a sound device off the program's thread and returns at once: without a
// sound card that look costs about 80 ms, which the first frame must not wait for.
void start();
// The speaker from atSeconds (program time) on: a tone in Hz, 0 for silence. Tones asked for
// before the device is open play late, in order; without a device nothing sounds.
void speaker(double atSeconds, unsigned hz);
// Returns once the first look for a device has ended, or after a second: that look starts
// SDL's audio, which must not overlap with SDL's video shutting down. False when the look
// was still going on.
bool settle();
// Sound off for good: the device is closed and the thread ended. False when the thread did
// not finish within a second (a sound system that hangs); SDL must then not be shut down.
bool stop();

// What the benchmark reports: the device's rate and buffer (0 while none has opened), how far
// the sound runs behind the program, how often the device was opened, and whether it is now.
struct Figures {
    int rate, frames;
    double latencyMs;
    int opens;
    bool open;
};
Figures figures();

}  // namespace platform::sdlaudio
