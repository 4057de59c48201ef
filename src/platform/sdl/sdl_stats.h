// Figures the SDL host keeps about its own timing, for the benchmarks. No SDL type here.
#pragma once

namespace platform::sdlstats {

struct Stats {
    long long openToFirstFrameNs = 0;                // openDisplay's start to the first frame presented
    long long firstFrameAtNs = 0;                    // CLOCK_MONOTONIC time of that first frame
    long long frames = 0;                            // frames drawn and sent to the window
    long long convertMaxNs = 0, convertTotalNs = 0;  // indices scaled into the window's pixels
    long long presentMaxNs = 0, presentTotalNs = 0;  // a whole frame: drawn and sent
    long long presentCpuTotalNs = 0;                 // the program's CPU in those frames
    long long fullFrames = 0;                        // frames that redrew the whole window
    long long fullMaxNs = 0, fullTotalNs = 0;        // those frames, drawn and sent
    long long windowPixelsSent = 0;                  // window pixels of every frame, added up
    long long keyToPresentMaxNs = 0, keyToPresentTotalNs = 0, keyToPresentCount = 0;
    int refreshHz = 0;
    int scale = 0;  // the window's starting scale of 640 x 480
};

// The figures so far.
const Stats& stats();

}  // namespace platform::sdlstats
