// The twelve buttons of the game screen: where each face is, its colours, its bevel and its
// labels. Drawing and the hit-test both read buttonTable, so a button is hit where it is drawn.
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
// clang-format off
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
// clang-format on

// One line of a bevel, as offsets from the face's top-left corner, ends included.
struct BevelLine {
    std::int16_t dx1, dy1, dx2, dy2;
};

// The eight lines of a bevel in drawing order: the first four take the top-left colour, the
// last four the bottom-right one. Later lines win the corners, so the order stays.
constexpr int bevelLineCount = 8;
constexpr BevelLine bevelLines[bevelLineCount] = {
    // dx1 dy1  dx2  dy2
    {-1, -1, -1, 31},  // top-left colour: inner left
    {-2, -2, -2, 32},  //                  outer left
    {-1, -1, 74, -1},  //                  inner top
    {-2, -2, 75, -2},  //                  outer top
    {74, -1, 74, 31},  // bottom-right colour: inner right
    {75, -2, 75, 32},  //                      outer right
    {74, 31, -1, 31},  //                      inner bottom
    {75, 32, -2, 32},  //                      outer bottom
};

// A label text of a button, drawn in the 8 x 8 font at size 1 in colour 8.
struct ButtonLabel {
    char text[11];      // at most 10 characters
    std::int16_t x, y;  // top-left corner of the text
};

constexpr int buttonLabelCount = 15;
// clang-format off
constexpr ButtonLabel buttonLabels[buttonLabelCount] = {
    // text        x    y        button
    {"Ohje",      32,  22},  // 12
    {"Valitse",   52, 412},  //  1
    {"Valitse",  173, 412},  //  2
    {"Valitse",  294, 412},  //  3
    {"Valitse",  415, 412},  //  4
    {"Valitse",  534, 412},  //  5
    {"Tuplaus",   35, 454},  //  6
    {"Pieni",    149, 450},  //  7
    {"1 - 6",    148, 462},  //  7
    {"Suuri",    250, 450},  //  8
    {"8 - 13",   248, 461},  //  8
    {"Panos",    354, 454},  //  9
    {"Voiton-",  450, 450},  // 10
    {"maksu",    450, 461},  // 10
    {"  Jako",   544, 453},  // 11: two spaces first
};
// clang-format on
