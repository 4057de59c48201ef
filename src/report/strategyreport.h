// The printout of kultakuningas --strategy: the chart of each game with its exact return.
#pragma once

#include <cstdio>

// Derives both games' charts on all cores and prints them to out as UTF-8, in Finnish.
void printStrategyReport(std::FILE* out);
