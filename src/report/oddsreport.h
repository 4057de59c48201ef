// The printout of kultakuningas --odds, and the number texts and hand names that --stats shares.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "odds/odds.h"

// Computes both games (stakes 1-2 and 3-5) on all cores and prints them to out as UTF-8.
void printOddsReport(std::FILE* out);
// num / den times scale, rounded half up to the decimals, with a decimal comma ("89,0325");
// den is above 0 and num at least 0.
std::string decimalText(std::int64_t num, std::int64_t den, int scale, int decimals);
// Letters, not bytes: a letter may take more than one byte.
int letterCount(const std::string& s);
// The text and then spaces up to width letters.
std::string padded(const char* text, int width);
// A whole number in groups of three digits, as Finnish writes it ("2 598 960").
std::string groupedText(std::int64_t n);

struct HandRow {
    HandCategory category;
    const char* name;
};

// The paying hands from the top of the pay table down.
// clang-format off
inline constexpr HandRow handRows[] = {
    {fiveOfAKind,   "Viitoset"},
    {straightFlush, "Värisuora"},
    {fourOfAKind,   "Neloset"},
    {fullHouse,     "Täyskäsi"},
    {flush,         "Väri"},
    {straight,      "Suora"},
    {threeOfAKind,  "Kolmoset"},
    {twoPairs,      "Kaksi paria"},
};
// clang-format on
