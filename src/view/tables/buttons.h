// The twelve buttons of the game screen: where each face is and its colours. Drawing and
// the hit-test both read this table, so a button is hit where it is drawn.
#pragma once

#include <cstdint>

struct ButtonRow {
    std::int16_t x, y;   // top-left corner of the face, which is (x, y)-(x + 73, y + 30)
    std::int16_t face;   // face colour
    std::int16_t bevel;  // light side of the bevel as the screen is drawn
    std::int16_t press;  // light side of both bevels of the press animation
};

// Row i is ButtonId i + 1.
constexpr int buttonCount = 12;
constexpr ButtonRow buttonTable[buttonCount] = {
    // x    y   face bevel press
    { 44, 400,  4, 12, 12},  //  1 "Valitse"
    {165, 400,  4, 12, 12},  //  2 "Valitse"
    {286, 400,  4, 12, 12},  //  3 "Valitse"
    {407, 400,  4, 12, 12},  //  4 "Valitse"
    {526, 400,  4, 12, 12},  //  5 "Valitse"
    { 27, 443, 12, 13, 14},  //  6 "Tuplaus"
    {131, 443, 12, 13, 14},  //  7 "Pieni", "1 - 6"
    {233, 443, 12, 13, 14},  //  8 "Suuri", "8 - 13"
    {339, 443,  9,  7,  7},  //  9 "Panos"
    {441, 443, 14, 15, 15},  // 10 "Voiton-", "maksu"
    {544, 443,  2, 10, 10},  // 11 "  Jako"
    { 10,  10,  4, 12, 12},  // 12 "Ohje"
};
