// The printout of kultakuningas --odds: the exact odds of both games, in Finnish.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Computes both games (stakes 1-2 and 3-5) on all cores and prints them to out as UTF-8.
void printOddsReport(std::FILE* out);
// num / den times scale, rounded half up to the decimals, with a decimal comma ("89,0325");
// den is above 0 and num at least 0.
std::string decimalText(std::int64_t num, std::int64_t den, int scale, int decimals);
