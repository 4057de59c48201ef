// kultakuningas --stats: the hand history summed up, and how much the player's holds cost.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "history/history.h"
#include "odds/odds.h"

// One of the costliest holds: a hand where the hold chosen was worth less than the best.
struct CostlyHold {
    HandRecord hand;
    std::int64_t cost;  // (best - chosen) expected pay times the bet, ten-thousandths of a mark
    std::int64_t line;  // its line in the file, which decides between equal costs
};

// What the good lines of a history add up to.
struct HistoryStats {
    std::int64_t lines = 0, hands = 0;  // lines read (the header not counted) and good ones
    std::int64_t staked = 0, won = 0, collected = 0;
    std::int64_t chosenPay = 0, bestPay = 0;  // expected pay times the bet, ten-thousandths of a mark
    std::int64_t offBest = 0;                 // hands whose hold was worth less than the best one
    std::array<std::int64_t, categoryCount> finals{};      // the final hands of each kind
    std::array<std::int64_t, categoryCount> bestFinals{};  // at best play: / (hands * shareScale)
    std::vector<CostlyHold> costliest;                     // at most five, costliest first
};

// Every hold's draws divides this, in both games; best play's shares are counted in it.
extern const std::int64_t shareScale;

// Reads a history from in: each good line is summed up, each other line only counted.
void readHistory(std::FILE* in, HistoryStats& stats);
// Sums up hands as readHistory sums up good lines, numbered from 1 in their order; a hand
// that no line could hold is not counted.
void sumHands(const std::vector<HandRecord>& hands, HistoryStats& stats);
// The summary in Finnish, as UTF-8, with where the file is.
void printStats(std::FILE* out, const HistoryStats& stats, const std::string& where);
// The option: the history of the game's data folder summed up on stdout; the exit status.
int runStats();
