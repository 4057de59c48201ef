// The hand history: one line per hand in historia.csv, as the game appends it and as the
// statistics read it back. The line's format has its one home in history.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr char historyFileName[] = "historia.csv";
// The first line of a new file: the fields' names in their order.
constexpr std::string_view historyHeader =
    "aika;panos;jako;pidetyt;loppukasi;kerroin;voitto;paras;oma;kotiutettu\n";
constexpr std::int32_t payScale = 10000;  // expected pays are kept in ten-thousandths of a mark

// One hand of the history.
struct HandRecord {
    std::int16_t bet;         // 1..5
    std::int16_t dealt[5];    // the first deal's codes at positions 1..5
    std::uint8_t held;        // bit i: position i + 1 was held
    std::int16_t final[5];    // the codes after the second deal
    std::int16_t multiplier;  // of the final hand
    std::int16_t win;         // multiplier * bet
    std::int32_t bestPay;     // the best hold's expected pay per mark, in ten-thousandths
    std::int32_t chosenPay;   // the same for the hold chosen
    std::int16_t collected;   // what the hand added to the winnings after any double-ups
};

// ---- the game's side --------------------------------------------------------------------

// Whether the game appends its hands to historia.csv in the current directory; off until the
// program turns it on, so that tests and tools playing games leave no file behind.
extern bool keepHistory;
// Turns the history on for this run. A write past a file-size limit then fails instead of
// ending the program.
void startHistory();
// The first deal and the holds, read from the hand table during hold selection (after the
// player asked for the draw), with the current bet.
HandRecord dealtHand();
// Fills in the final hand from the hand table after the second deal, and the multiplier.
void noteFinalHand(HandRecord& record, std::int16_t multiplier);
// Fills in the best hold's and the chosen hold's expected pays of the hand's deal (quick once the
// deal's best hold was prepared).
void addExpectedPays(HandRecord& record);
// Adds the collected amount, and the expected pays and the hand's line when the history is kept.
// A failure gives one line on stderr in a run and nothing else.
void recordHand(HandRecord& record, std::int16_t collected);

// ---- the line ---------------------------------------------------------------------------

// The hand's line for the local time of seconds since the epoch, with its line feed.
std::string historyLine(const HandRecord& record, long seconds);
// Reads one line (without its line feed; a carriage return before it is allowed) into the
// record; false for a line that is not a hand: wrong fields, values out of range, cards that
// the deck of the bet cannot deal or that do not agree with the holds.
bool parseHistoryLine(std::string_view line, HandRecord& record);

// ---- the file ---------------------------------------------------------------------------

// Appends text to the file at path in one write to a file opened for appending, after the
// header when the file is new or empty, and after a line feed when the file's last line was
// cut short. 0 on success, else the errno of the failure.
int appendHistory(const char* path, std::string_view text);
