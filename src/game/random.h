// The game's one way of drawing random numbers from the platform's generator.
#pragma once

#include <cstdint>

// 1 to n from one value r of rand (0..32767): r * n / 32768 + 1 in 32-bit arithmetic,
// truncated. The odds count every value through it, so they see the game's own skew.
constexpr int scaleRandom(std::int32_t r, int n) { return static_cast<int>(r * n / 32768) + 1; }
// 1 to n from the next value of rand.
int randomUpTo(int n);
// Seeds the generator with the time in seconds, as every deal and double-up card does.
void seedFromClock();
