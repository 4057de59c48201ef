// The artwork of the court figures and the joker: the upper half of each picture as lines
// relative to the card centre (dy counted upwards); the drawing turns it for the lower half.
#pragma once

#include <cstdint>

// Ends the polyline (as the pair 99, 99), the segments (a segment whose x1 is 99, written
// as 99, 99) and the joker's fills (a dx of 99).
constexpr std::int16_t figureEnd = 99;

constexpr int figureBlockSize = 290;
constexpr int jokerBlockSize = 268;
constexpr int jokerCircleCount = 6;
constexpr int queenFigure = 1;

// A fill seed relative to the card centre, dy upwards; the drawing also fills its turned twin.
struct FigureSeed {
    std::int16_t dx, dy;
};
constexpr FigureSeed garmentSeed = {4, 14};   // every court figure's garment
constexpr FigureSeed headgearSeed = {0, 39};  // the jack's cap and the king's crown

// Jack, queen, king: a polyline of points (dx, dy) from the centre, (99, 99); then segments
// (x1, y1, x2, y2), (99, 99); zeros to the end of the block.
// clang-format off
constexpr std::int16_t faceFigures[3][figureBlockSize] = {
    {
        // jack: belt, right side, back of the head, cap, profile, left arm and hand, belt
        5, 5,  10, 0,  15, 5,  20, 0,  21, 0,  21, 15,  17, 18,  5, 19,
        6, 23,  9, 26,  10, 31,  9, 36,
        10, 42,  16, 44,  12, 46,  0, 47,  -12, 45,  -14, 43,  -9, 42,  -9, 36,
        -10, 33,  -9, 32,  -13, 28,  -10, 27,  -11, 25,  -10, 24,  -11, 23,  -10, 21,  -8, 20,
        -4, 19,  -4, 17,
        -17, 17,  -21, 15,  -21, 7,  -27, 7,  -27, 11,  -21, 11,  -21, 0,
        -20, 0,  -15, 5,  -10, 0,  -5, 5,  0, 0,
        99, 99,
        -9, 36, 9, 36,  -9, 42, 7, 42,  -4, 17, 5, 19,                     // band, neck
        -7, 38, -7, 40,  -8, 39, -6, 39,  -2, 38, -2, 40,  -3, 39, -1, 39, // crosses
        3, 38, 3, 40,  2, 39, 4, 39,
        -7, 31, -6, 31,  -8, 33, -6, 34,  -10, 24, -8, 24,                // eye, brow, mouth
        2, 31, 3, 30,  3, 30, 3, 28,  3, 28, 2, 27,                       // ear
        5, 35, 5, 32,  7, 35, 8, 30,  6, 28, 7, 24,                       // hair
        12, 46, 18, 50,  18, 50, 24, 51,  24, 51, 27, 49,  14, 46, 22, 49, // feather
        -10, 11, -13, 7,  -13, 7, -10, 3,  -10, 3, -7, 7,  -7, 7, -10, 11, // lozenges on the chest
        0, 15, -3, 11,  -3, 11, 0, 7,  0, 7, 3, 11,  3, 11, 0, 15,
        10, 15, 7, 11,  7, 11, 10, 7,  10, 7, 13, 11,  13, 11, 10, 15,
        -28, 12, -20, 12,                                                 // guard
        -26, 13, -28, 22,  -28, 22, -27, 30,  -27, 30, -23, 38,           // blade
        -22, 13, -24, 22,  -24, 22, -24, 30,  -24, 30, -23, 38,
        99, 99,
    },
    {
        // queen: belt, right side and hand, hood, left side, belt
        3, 4,  6, 0,  9, 4,  12, 0,  15, 4,  18, 0,  19, 0,
        19, 10,  25, 10,  25, 6,  19, 6,  19, 17,  14, 20,
        15, 28,  13, 37,  8, 44,  0, 47,  -8, 44,  -13, 37,  -15, 28,  -14, 20,
        -19, 17,  -20, 0,
        -18, 0,  -15, 4,  -12, 0,  -9, 4,  -6, 0,  -3, 4,  0, 0,
        99, 99,
        14, 20, 10, 22,  -14, 20, -10, 22,                                // hood's lower edge
        10, 22, 3, 17,  3, 17, 0, 15,  0, 15, -3, 17,  -3, 17, -10, 22,  // neckline
        10, 22, 11, 33,  11, 33, 8, 40,  8, 40, 0, 43,                    // hood's border
        0, 43, -8, 40,  -8, 40, -11, 33,  -11, 33, -10, 22,
        4, 22, 6, 25,  6, 25, 7, 30,  7, 30, 6, 35,  6, 35, 3, 38,        // face
        3, 38, 0, 39,  0, 39, -3, 38,  -3, 38, -6, 35,  -6, 35, -7, 30,
        -7, 30, -6, 25,  -6, 25, -4, 22,  -4, 22, 0, 21,  0, 21, 4, 22,
        -9, 30, -8, 25,  9, 30, 8, 25,                                    // hair
        -14, 14, -17, 10,  -17, 10, -14, 6,  -14, 6, -11, 10,  -11, 10, -14, 14,  // lozenges
        -6, 14, -9, 10,  -9, 10, -6, 6,  -6, 6, -3, 10,  -3, 10, -6, 14,
        6, 14, 3, 10,  3, 10, 6, 6,  6, 6, 9, 10,  9, 10, 6, 14,
        14, 14, 11, 10,  11, 10, 14, 6,  14, 6, 17, 10,  17, 10, 14, 14,
        -4, 32, -2, 32,  2, 32, 4, 32,  0, 31, 0, 28,  -2, 25, 2, 25,     // eyes, nose, mouth
        21, 10, 21, 36,  21, 6, 21, 2,                                    // sceptre
        21, 36, 19, 38,  19, 38, 21, 40,  21, 40, 23, 38,  23, 38, 21, 36,
        21, 40, 21, 47,  19, 45, 23, 45,                                  // its cross
        99, 99,
    },
    {
        // king: belt, right side and hand, shoulder, hair, crown, hair, shoulder, belt
        4, 4,  8, 0,  12, 4,  16, 0,  19, 0,
        19, 11,  25, 11,  25, 7,  19, 7,  19, 18,  16, 20,  9, 22,
        11, 27,  12, 33,  11, 37,  13, 53,  7, 47,  0, 54,  -7, 47,  -13, 53,  -11, 37,
        11, 37,  -11, 37,  -12, 33,  -11, 27,  -9, 22,
        -16, 20,  -21, 17,  -22, 15,  -22, 0,
        -16, 0,  -12, 4,  -8, 0,  -4, 4,  0, 0,
        99, 99,
        -22, 15, -10, 18,  -10, 18, 0, 17,  0, 17, 10, 18,  10, 18, 19, 15,  // collar's lower edge
        -18, 18, -18, 17,  -12, 20, -12, 19,  11, 20, 11, 19,  16, 18, 16, 17,  // its ermine tails
        -8, 13, -11, 9,  -11, 9, -8, 5,  -8, 5, -5, 9,  -5, 9, -8, 13,    // a row staggered over the belt's
        0, 13, -3, 9,  -3, 9, 0, 5,  0, 5, 3, 9,  3, 9, 0, 13,
        8, 13, 5, 9,  5, 9, 8, 5,  8, 5, 11, 9,  11, 9, 8, 13,
        -9, 22, -5, 19,  -5, 19, 0, 17,  0, 17, 5, 19,  5, 19, 9, 22,       // beard
        13, 15, 15, 8,  -14, 15, -16, 5,                                  // sleeves
        21, 14, 21, 36,                                                   // ridge of the blade
        19, 14, 19, 36,  19, 36, 21, 40,  21, 40, 23, 36,  23, 36, 23, 14,
        18, 12, 24, 12,  18, 14, 24, 14,  18, 12, 18, 14,  24, 12, 24, 14, // guard
        21, 6, 21, 4,  20, 3, 22, 3,                                      // pommel
        -6, 40, -6, 44,  -7, 42, -5, 42,  0, 40, 0, 44,  -1, 42, 1, 42,   // crosses
        6, 40, 6, 44,  5, 42, 7, 42,
        -7, 36, -7, 28,  7, 36, 7, 28,                                    // cheeks
        -5, 33, -3, 33,  3, 33, 5, 33,  0, 33, 0, 30,  -1, 29, 1, 29,     // eyes, nose
        -4, 27, 0, 28,  0, 28, 4, 27,  -3, 24, -2, 20,  3, 24, 2, 20,      // moustache, beard
        99, 99,
    },
};
// clang-format on

// The joker in the same layout: polyline, (99, 99), segments, (99, 99); then the centres of
// the four bells and the two eyes; then the fills (dx, dy, colour) ended by a dx of 99.
// clang-format off
constexpr std::int16_t jokerFigure[jokerBlockSize] = {
    // body: centre line, lower zigzag, right edge, collar, jaw, collar, left edge
    -23, 0,  -19, 5,  -15, 0,  -11, 5,  -7, 0,  -3, 5,  0, 0,  4, 5,  9, 0,  13, 5,  16, 0,  23, 0,
    19, 5,  15, 10,  17, 14,  12, 17,  6, 20,  3, 18,  0, 17,  -3, 18,  -6, 20,
    -12, 17,  -17, 14,  -15, 10,  -19, 5,
    // upper zigzag, collar's lower edge
    -15, 10,  -11, 5,  -7, 10,  -3, 5,  0, 10,  4, 5,  9, 10,  13, 5,  9, 10,  15, 10,  -15, 10,
    // left of the face, forehead, cap with its four horns, right of the face
    -17, 14,  -12, 17,  -6, 20,  -9, 26,  -10, 31,  -9, 36,  9, 36,
    20, 40,  6, 44,  8, 49,  -3, 45,  -12, 48,  -11, 42,  -19, 35,  -9, 36,
    9, 36,  10, 31,  9, 26,  6, 20,
    99, 99,
    -5, 24, -2, 22,  -2, 22, 2, 22,  2, 22, 5, 24,                       // mouth
    0, 30, -3, 27,  -3, 27, 0, 24,  0, 24, 3, 27,  3, 27, 0, 30,         // nose
    -10, 11, -11, 14,  -4, 11, -4, 15,  4, 11, 4, 15,  10, 11, 11, 14,  // pleats of the collar
    99, 99,
    -22, 35,  -14, 50,  10, 51,  23, 41,  -3, 32,  3, 32,   // bells: left, top left, top right, right; eyes
    0, 15, 14,                                                      // collar
    3, 40, 10,                                                      // cap
    21, 41, 10,                                                     // right bell
    10, 50, 5,                                                      // top right bell
    -14, 49, 9,                                                     // top left bell
    -21, 35, 12,                                                    // left bell
    -18, 1, 4,  -11, 1, 14,  -3, 1, 10,  3, 1, 1,  13, 1, 5,  18, 1, 10,  // patches on the centre line
    -15, 6, 4,  -7, 5, 9,  0, 4, 14,  9, 4, 10,                     // patches, second row
    6, 9, 13,  -2, 9, 12,  -11, 9, 14,                              // patches, third row
    0, 19, 7,                                                       // chin
    0, 27, 4,                                                       // nose
    99,
};
// clang-format on

// ---- checks of the artwork, run by the compiler ---------------------------------------

// Both halves stay inside the inner frame: the turned half puts dx at -dx.
constexpr bool insideFrame(int dx, int dy) { return dx >= -31 && dx <= 31 && dy >= 0 && dy <= 55; }

// The index after the polyline and the segments of a block, or -1 when a mark is missing or
// a point leaves the frame.
constexpr int figureLinesEnd(const std::int16_t* block, int size) {
    int at = 0;
    for (; at + 1 < size && block[at] != figureEnd; at += 2)
        if (!insideFrame(block[at], block[at + 1])) return -1;
    if (at + 1 >= size || block[at + 1] != figureEnd) return -1;
    for (at += 2; at + 3 < size && block[at] != figureEnd; at += 4)
        if (!insideFrame(block[at], block[at + 1]) || !insideFrame(block[at + 2], block[at + 3])) return -1;
    if (at + 1 >= size || block[at + 1] != figureEnd) return -1;
    return at + 2;
}

// The joker's circles and fills end inside the block, inside the frame, in colours 0..15.
constexpr bool jokerTailFits(int at) {
    for (int i = 0; i < jokerCircleCount; ++i, at += 2) {
        if (at + 1 >= jokerBlockSize) return false;
        int dx = jokerFigure[at], dy = jokerFigure[at + 1];
        if (!insideFrame(dx - 3, dy - 3) || !insideFrame(dx + 3, dy + 3)) return false;
    }
    for (; at < jokerBlockSize && jokerFigure[at] != figureEnd; at += 3) {
        if (at + 2 >= jokerBlockSize) return false;
        if (!insideFrame(jokerFigure[at], jokerFigure[at + 1])) return false;
        if (jokerFigure[at + 2] < 0 || jokerFigure[at + 2] > 15) return false;
    }
    return at < jokerBlockSize;
}

static_assert(figureLinesEnd(faceFigures[0], figureBlockSize) > 0, "the jack's block is malformed");
static_assert(figureLinesEnd(faceFigures[1], figureBlockSize) > 0, "the queen's block is malformed");
static_assert(figureLinesEnd(faceFigures[2], figureBlockSize) > 0, "the king's block is malformed");
static_assert(figureLinesEnd(jokerFigure, jokerBlockSize) > 0 &&
                  jokerTailFits(figureLinesEnd(jokerFigure, jokerBlockSize)),
              "the joker's block is malformed");
