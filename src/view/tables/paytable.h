// The texts of the pay-table panel: the bet digits, the hand names and the ready-made
// amounts of every row at every bet, stored exactly as shown.
#pragma once

constexpr int betCount = 5;  // bets 1..5; row b - 1 belongs to bet b
constexpr int handLabelCount = 7;
constexpr int payRowCount = 8;  // rows 0..6 and row 7, five of a kind

// The digit in the bet emblem, by bet.
constexpr char betDigitTexts[betCount][2] = {"1", "2", "3", "4", "5"};

// The hand names of rows 0..6, bottom row first; 0x8E is the CP437 "Ä".
// clang-format off
constexpr char handLabelTexts[handLabelCount][18] = {
    "KAKSI PARIA   MK",   // two pairs
    "KOLMOSET      MK",   // three of a kind
    "SUORA         MK",   // straight
    "V\x8ERI          MK",  // flush
    "T\x8EYSK\x8ESI      MK",  // full house
    "NELOSET       MK",   // four of a kind
    "V\x8ERISUORA     MK",  // straight flush
};
// clang-format on

// Row 7, shown only from bet 3, when the joker is in the deck.
constexpr char fiveOfAKindLabel[18] = "VIITOSET      MK";

// The amounts by bet and row, shown as stored: "O" is the capital letter where it stands.
// Row 7 of bets 1 and 2 is stored but never shown.
// clang-format off
constexpr char payValueTexts[betCount][payRowCount][4] = {
    // row 0  1      2      3      4      5      6      7
    {"  3", "  3", "  4", "  5", " 1O", " 15", " 3O", " 40"},  // bet 1
    {"  6", "  6", "  8", " 1O", " 2O", " 3O", " 6O", " 80"},  // bet 2
    {"  6", "  6", " 12", " 15", " 3O", " 45", " 9O", "120"},  // bet 3
    {"  8", "  8", " 16", " 2O", " 4O", " 6O", "12O", "160"},  // bet 4
    {" 1O", " 1O", " 2O", " 25", " 5O", " 75", "15O", "200"},  // bet 5
};
// clang-format on
