// The printout of kultakuningas --strategy, and the chart of one game for F3 and the page.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "odds/strategy.h"
#include "report/report.h"

// The chart of this bet's game: a heading, the numbered lines with row marked (-1 for none)
// and the chart's return beside best play's; after the intro on reading a chart when intro.
Report gameStrategyReport(std::int16_t bet, const Chart& chart, int marked, bool intro);
// Both games' charts ([0] stakes 1 and 2, [1] stakes 3 to 5) after the intro.
Report strategyReport(const std::array<Chart, 2>& charts);
// Derives both games' charts on all cores and prints them to out as UTF-8, in Finnish.
void printStrategyReport(std::FILE* out);
