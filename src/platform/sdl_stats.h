// Figures the SDL host keeps about its own timing, for the benchmark. No SDL type here.
#pragma once

namespace platform::sdlstats {

struct Stats {
    long long openToFirstFrameNs = 0;                // openDisplay's start to the first frame presented
    long long firstFrameAtNs = 0;                    // CLOCK_MONOTONIC time of that first frame
    long long frames = 0;                            // frames converted and presented
    long long convertMaxNs = 0, convertTotalNs = 0;  // indices to colours, uploaded
    long long presentMaxNs = 0, presentTotalNs = 0;  // copy to the window and present
    long long keyToPresentMaxNs = 0, keyToPresentTotalNs = 0, keyToPresentCount = 0;
    int refreshHz = 0;
    int scale = 0;  // the window's starting scale of 640 x 480
};

// The figures so far.
const Stats& stats();

}  // namespace platform::sdlstats
