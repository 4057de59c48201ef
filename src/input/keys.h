// The keys the game reads, by character code, and the on-screen buttons they stand for.
#pragma once

#include <cstdint>

// A game-screen button, 1 to 12; 0 is no button.
using ButtonId = std::int16_t;

constexpr ButtonId noButton = 0;
constexpr ButtonId holdButton1 = 1;  // "Valitse" under the card at position 1; 2 to 5 follow
constexpr ButtonId doubleUpButton = 6;
constexpr ButtonId smallButton = 7;
constexpr ButtonId bigButton = 8;
constexpr ButtonId betButton = 9;
constexpr ButtonId collectButton = 10;
constexpr ButtonId dealButton = 11;
constexpr ButtonId helpButton = 12;

// Keys are compared as exact codes, so only the lower-case letters act.
constexpr int keyBackspace = 8;    // name entry: discards the name typed so far
constexpr int keyEnter = 13;       // main menu: runs the lit item; name entry: ends the name
constexpr int keyEscape = 27;      // closes the situation help
constexpr int keySpace = 32;       // main menu: next item; the deal button
constexpr int keyDeal = keySpace;  // dealButton, before a deal and in hold selection
constexpr int keyHold1 = '1';      // holdButton1; '2' to '5' hold the positions after it
constexpr int keyHold5 = '5';
constexpr int keyBet = 'p';       // betButton, before a deal
constexpr int keyCollect = 'v';   // collectButton, before a deal and at the double-up offer
constexpr int keyHelp = 'h';      // helpButton, in every game situation
constexpr int keyDoubleUp = 't';  // doubleUpButton, at the double-up offer
constexpr int keySmall = 'a';     // smallButton, at the small/big guess
constexpr int keyBig = 's';       // bigButton, at the small/big guess

// A key without a character (function and cursor keys) reads as this plus its scan code.
constexpr int keyExtended = 0x100;
constexpr int keyF1 = keyExtended + 59;  // hold selection: hold the cards of the best hold
constexpr int keyF2 = keyExtended + 60;  // before a deal and in hold selection: training on or off
constexpr int keyF3 = keyExtended + 61;  // in a game: the strategy chart
constexpr int keyF4 = keyExtended + 62;  // title screen and before a deal: the statistics

// The keys the game adds to the design's; they act whether the mouse is on or off.
constexpr bool isFunctionKey(int code) { return code >= keyF1 && code <= keyF4; }
