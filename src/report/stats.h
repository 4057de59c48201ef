// kultakuningas --stats: the hand history summed up, and how much the player's holds cost.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "history/history.h"
#include "odds/odds.h"
#include "report/report.h"

// One of the costliest holds: a hand where the hold chosen was worth less than the best.
struct CostlyHold {
    HandRecord hand;
    std::int64_t cost;  // (best - chosen) expected pay times the bet, ten-thousandths of a mark
    std::int64_t line;  // its line in the file, which decides between equal costs
    int best = -1;      // the deal's best hold, -1 while its deal is still to be counted
};

// The hands whose money the statistics' chart shows: the last ones.
constexpr std::size_t moneyHands = 200;

// What the good lines of a history add up to.
struct HistoryStats {
    std::int64_t lines = 0, hands = 0;  // lines read (the header not counted) and good ones
    std::int64_t staked = 0, won = 0, collected = 0;
    std::int64_t chosenPay = 0, bestPay = 0;  // expected pay times the bet, ten-thousandths of a mark
    std::int64_t offBest = 0;                 // hands whose hold was worth less than the best one
    std::array<std::int64_t, categoryCount> finals{};      // the final hands of each kind
    std::array<std::int64_t, categoryCount> bestFinals{};  // at best play: / (hands * shareScale)
    std::vector<CostlyHold> costliest;                     // at most five, costliest first
    std::int64_t net = 0;                                  // collected - staked, in marks
    std::vector<std::int64_t> money;  // net after each hand: at least the last moneyHands
};

// Every hold's draws divides this, in both games; best play's shares are counted in it.
extern const std::int64_t shareScale;

// Reads a history from in: each good line is summed up, each other line only counted.
void readHistory(std::FILE* in, HistoryStats& stats);
// Each good line of a history with its line number, each other line only counted.
using HandSink = std::function<void(const HandRecord&, std::int64_t line)>;
void readHistoryLines(std::FILE* in, HistoryStats& stats, const HandSink& take);
// What a good hand's own fields add, its final cards making the category final; best is its
// deal's best hold, or -1 while the deal is still to be counted.
void addHandFields(const HandRecord& r, HandCategory final, std::int64_t line, int best, HistoryStats& stats);
// What the count of a good hand's deal adds: whether its hold was the best, best play's finals.
void addDealOdds(const HandRecord& r, const DealOdds& odds, HistoryStats& stats);
// The money after the next good hand, in the order of the file.
void noteMoney(const HandRecord& r, HistoryStats& stats);
// Sums up hands as readHistory sums up good lines, numbered from 1 in their order; a hand
// that no line could hold is not counted.
void sumHands(const std::vector<HandRecord>& hands, HistoryStats& stats);
// The summary in Finnish, with where the file is; while pending deals are still to be counted,
// the figures that need them say so instead.
Report statsReport(const HistoryStats& stats, const std::string& where, std::int64_t pending);
// The path of historia.csv in the current folder, and what is said after it when it is missing.
std::string currentHistoryPath();
extern const char* const missingHistoryNote;
// Reads historia.csv of the current folder; where becomes its path, with a note when there is
// no file yet. False when it could not be read.
bool readHistoryFile(HistoryStats& stats, std::string& where);
// The one line of a history that could not be read.
Report unreadableReport(const std::string& where);
// The summary in Finnish, as UTF-8, with where the file is.
void printStats(std::FILE* out, const HistoryStats& stats, const std::string& where);
// The option: the history of the game's data folder summed up on stdout; the exit status.
int runStats();
