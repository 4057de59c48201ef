// The strategy chart (F3) and the statistics of historia.csv (F4) on the game's own screen,
// from the same reports as --strategy and --stats.
#pragma once

#include <cstdint>

// Shows the chart of the game of this bet (stakes 1-2, or 3-5 with the joker) until a key or a
// click, then gives back the picture, the palette and the drawing state exactly as they were.
// dealt holds the five dealt codes in hold selection, and the line that applies to them is
// marked; nullptr elsewhere. The key or click that closes it is read and acts on nothing.
void showStrategyScreen(std::int16_t bet, const std::int16_t* dealt);
// Shows the statistics of historia.csv in the current folder, screen after screen, with a
// chart of the money over the last hands, and gives back the picture as showStrategyScreen.
void showStatisticsScreen();
