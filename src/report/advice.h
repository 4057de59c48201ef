// kultakuningas --advise: the best hold of one deal, and the chart's line for it.
#pragma once

#include <cstdio>

// The advice for the words after --advise (a stake 1..5 and five cards), printed to out in
// Finnish; or one line of error to err. Returns the exit status: 0, or 2 for bad words.
int runAdvice(int count, const char* const* words, std::FILE* out, std::FILE* err);
