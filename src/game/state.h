// The state of a game that other folders read: the money, the held-card count and the hand
// table. Needs only the standard library, so views, input, help and saving can include it.
#pragma once

#include <cstdint>

extern std::int16_t credits;    // "PELIT": the money for stakes; 20 at start and in a new game
extern std::int16_t winnings;   // "VOITOT": the money won; 0 at start
extern std::int16_t bet;        // "PANOS": the stake of one hand, 1 to 5; 1 at start
extern std::int16_t heldCount;  // held cards in hold selection; also switches the deal blink
extern bool choosingHolds;      // true during hold selection: the dealt cards are in hand and discards

// The cards of a hand: twenty slots, four groups of five; index i is position i + 1.
extern std::int16_t HandTable[20];
// The pointer through which the game reaches the hand table (its first slot), and its groups.
constexpr std::int16_t* handTable = HandTable;
constexpr std::int16_t* hand = handTable;          // card codes on the table, 0 = empty
constexpr std::int16_t* discards = handTable + 5;  // first-deal cards not held, 0 otherwise
constexpr std::int16_t* ranks = handTable + 10;    // 1 ace .. 13 king, 15 joker
constexpr std::int16_t* suits = handTable + 15;    // 0 clubs, 1 spades, 2 diamonds, 3 hearts, 4 joker

// The winnings never grow past this: the most the top bar's panel shows whole.
constexpr std::int16_t winningsCap = 9999;

// Everything above back to its value at program start.
void resetGameState();
