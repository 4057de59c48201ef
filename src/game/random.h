// The game's one way of drawing random numbers from the platform's generator.
#pragma once

// 1 to n: rand() * n / 32768 + 1 in 32-bit arithmetic, truncated.
int randomUpTo(int n);
// Seeds the generator with the time in seconds, as every deal and double-up card does.
void seedFromClock();
