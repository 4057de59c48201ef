// The four falling speaker sweeps: start, divisor, end and the length of each tone.
#pragma once

struct Sweep {
    int startHz;
    double divisor;  // the next tone is the last one divided by this, truncated
    int endHz;       // the sweep goes on while the tone is above this
    unsigned msPerTone;
};

// The card, count and lost sweeps want no pause, but a tone that lasts only as long as the next
// division is not heard. 2 ms is about one period of the lowest tone (455 Hz), the shortest
// that still sounds as a pitch; it makes the card sweep 112 ms and a count step 36 ms.
constexpr unsigned shortestTone = 2;

constexpr Sweep cardSweep = {1400, 1.02, 450, shortestTone};   // 56 tones, 1400 to 455
constexpr Sweep betSweep = {5000, 1.7, 300, 30};               // 6 tones, 5000 to 351
constexpr Sweep countSweep = {2400, 1.06, 850, shortestTone};  // 18 tones, 2400 to 884
constexpr Sweep lostSweep = {1500, 1.07, 350, shortestTone};   // 22 tones, 1500 to 357
