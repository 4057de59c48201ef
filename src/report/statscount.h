// The statistics of historia.csv counted a slice at a time, for the page's one thread: the
// figures of the file's own fields at once, each deal's holds counted again in the waits.
#pragma once

#include <cstdint>

#include "report/report.h"

// Reads the history of the current folder anew and begins counting its deals: the costliest
// holds' deals first, then every deal in the order of the file.
void startStatsCount();
// Counts on for about 10 ms (a step of the page's waits); false once every deal is counted.
bool statsCountStep();
// Deals still to be counted.
std::int64_t statsPending();
// The statistics as they stand: the file's own figures, and those that need the deals as far
// as they are counted.
Report countedStatsReport();
