// The report screens of F3 and F4.
#include "reportview/reportview.h"

void showStrategyScreen(std::int16_t, const std::int16_t*) {}

void showStatisticsScreen() {}
