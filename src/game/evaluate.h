// Hand evaluation: what the five cards on the table pay. Includes nothing of the platform.
#pragma once

#include <cstdint>

// The pay-table multiplier (0, 2, 3, 4, 5, 10, 15, 30 or 40) of the five cards whose ranks
// and suits stand in the hand table, at the current bet. Leaves ranks and suits each sorted
// ascending, aces as 1: they no longer describe the cards position by position.
std::int16_t evaluateHand();
// Sorts the five values at p and, on their own, the five after them, ascending.
void sortRanksAndSuits(std::int16_t* p);
