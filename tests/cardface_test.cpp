// Card faces: the suit symbols, the corner index, the pips, the court figures' fills and the
// joker, and that no card paints outside its place or lets a fill out of its frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program_state.h"
#include "view/cardface.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

constexpr int tableColour = 3;
constexpr int cardTop = 220;

int cardLeft(int position) { return 30 + 120 * position; }

// Runs body with graphics up on a screen of table colour.
void onTable(const std::function<void()>& body) {
    hl::start({}, {});
    auto outcome = hl::run([&] {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        setfillstyle(SOLID_FILL, tableColour);
        bar(0, 0, 639, 479);
        body();
    });
    ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
}

// The four symbols as they must look, 13 x 14, written out by hand rather than from strokes.
const char* const suitPictures[4][14] = {
    {".....###.....", "....#####....", "...#######...", "...#######...", "....#####....", "..##.###.##..",
     ".###########.", "#############", "#############", ".####.#.####.", "..##..#..##..", ".....###.....",
     ".....###.....", "....#####...."},  // clubs
    {"......#......", ".....###.....", "....#####....", "...#######...", "..#########..", ".###########.",
     ".###########.", "#############", "#############", "#####.#.#####", ".###..#..###.", ".....###.....",
     ".....###.....", "....#####...."},  // spades
    {"......#......", ".....###.....", ".....###.....", "....#####....", "...#######...", "..#########..",
     ".###########.", "#############", ".###########.", "..#########..", "...#######...", "....#####....",
     ".....###.....", "......#......"},  // diamonds
    {"..##.....##..", ".####...####.", "######.######", "#############", "#############", "#############",
     ".###########.", "..#########..", "...#######...", "....#####....", "....#####....", ".....###.....",
     "......#......", "......#......"},  // hearts
};

bool suitInk(int suit, int dx, int dy) {
    return dx >= 0 && dx < 13 && dy >= 0 && dy < 14 && suitPictures[suit][dy][dx] == '#';
}

int suitColour(int suit) { return suit <= 1 ? 1 : 4; }

TEST(CardFace, SuitSymbolsMatchTheirPictures) {
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(testing::Message() << "suit " << suit);
        onTable([&] {
            setcolor(14);
            drawSuitGlyph(suit, 300, 200);
        });
        for (int dy = -2; dy < 16; ++dy)
            for (int dx = -2; dx < 15; ++dx)
                EXPECT_EQ(getpixel(300 + dx, 200 + dy), suitInk(suit, dx, dy) ? 14 : tableColour)
                    << "at +" << dx << ",+" << dy;
    }
}

// The pips of ranks ace to ten, top left corners relative to the card's corner.
struct PipCase {
    int rank;
    std::vector<std::pair<int, int>> pips;
};
const std::vector<std::pair<int, int>> eightPips = {{28, 18}, {28, 46}, {28, 78}, {28, 100},
                                                    {63, 18}, {63, 46}, {63, 78}, {63, 100}};
std::vector<std::pair<int, int>> eightAnd(std::vector<std::pair<int, int>> more) {
    std::vector<std::pair<int, int>> all = eightPips;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}
const PipCase pipCases[] = {
    {1, {{44, 59}}},
    {2, {{44, 30}, {44, 85}}},
    {3, {{44, 30}, {44, 59}, {44, 85}}},
    {4, {{28, 30}, {63, 30}, {28, 85}, {63, 85}}},
    {5, {{28, 30}, {63, 30}, {28, 85}, {63, 85}, {44, 59}}},
    {6, {{28, 30}, {63, 30}, {28, 85}, {63, 85}, {28, 59}, {63, 59}}},
    {7, {{28, 30}, {63, 30}, {28, 85}, {63, 85}, {28, 59}, {63, 59}, {44, 39}}},
    {8, eightPips},
    {9, eightAnd({{44, 59}})},
    {10, eightAnd({{44, 30}, {44, 85}})},
};

TEST(CardFace, EveryRankShowsExactlyItsPipsAtItsLayoutPoints) {
    for (int suit = 0; suit < 4; ++suit)
        for (const PipCase& c : pipCases) {
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << c.rank);
            onTable([&] { drawCardFace(2, suit, c.rank); });
            int x = cardLeft(2);
            int wrong = 0;
            for (int v = 11; v < 120; ++v)  // inside the inner frame
                for (int u = 20; u < 83; ++u) {
                    bool ink = false;
                    for (auto [dx, dy] : c.pips) ink = ink || suitInk(suit, u - dx, v - dy);
                    if (getpixel(x + u, cardTop + v) != (ink ? suitColour(suit) : 7)) ++wrong;
                }
            EXPECT_EQ(wrong, 0);
        }
}

// The colour-c pixels of the top left corner, left of the pips and above the middle.
std::vector<bool> cornerInk(int x, int c) {
    std::vector<bool> ink;
    for (int v = 0; v < 40; ++v)
        for (int u = 0; u < 25; ++u) ink.push_back(getpixel(x + u, cardTop + v) == c);
    return ink;
}

TEST(CardFace, TheCornerShowsTheRankAndTheSuitTheTenAsOneAndCapitalO) {
    const struct {
        int rank;
        const char* first;   // drawn at the card's left edge, or nullptr
        const char* letter;  // drawn 6 pixels to the right
    } cases[] = {{1, nullptr, "A"},
                 {7, nullptr, "7"},
                 {10, "1", "O"},
                 {11, nullptr, "J"},
                 {13, nullptr, "K"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank);
        int x = cardLeft(1);
        std::vector<bool> card, expected;
        onTable([&] {
            drawCardFace(1, 3, c.rank);
            card = cornerInk(x, 4);
            setfillstyle(SOLID_FILL, 7);
            bar(x, cardTop, x + 24, cardTop + 40);
            setcolor(4);
            settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
            if (c.first) outtextxy(x, cardTop, c.first);
            outtextxy(x + 6, cardTop, c.letter);
            drawSuitGlyph(3, x + 4, cardTop + 23);
            expected = cornerInk(x, 4);
        });
        EXPECT_TRUE(card == expected);
    }
}

TEST(CardFace, TheJokerHasNoCornerIndex) {
    onTable([] { drawCardFace(0, 4, 15); });
    // Left of the inner frame only the edge, the grey and the green word "JOKER" appear.
    for (int v = 0; v <= 130; ++v)
        for (int u = 0; u < 19; ++u) {
            int p = getpixel(cardLeft(0) + u, cardTop + v);
            EXPECT_TRUE(p == 7 || p == 15 || p == 8 || p == 10)
                << "colour " << p << " at +" << u << ",+" << v;
        }
    int green = 0;
    for (int v = 0; v < 76; ++v)
        for (int u = 0; u < 19; ++u) green += getpixel(cardLeft(0) + u, cardTop + v) == 10;
    EXPECT_GT(green, 100) << "the word is written down the margin";
}

// Points relative to the card centre (dy upwards) and the colour they take: 'c' for the
// suit's colour, else a palette index. Each holds for both halves (the lower one turned).
struct FigureProbe {
    int rank, dx, dy;
    char colour;
    const char* what;
};
// clang-format off
constexpr FigureProbe figureProbes[] = {
    {11, 4, 14, 'c', "jack's garment"},     {11, 0, 39, 'c', "jack's cap"},
    {11, 5, 1, '7', "jack's belt lozenge"}, {11, 0, 11, '7', "jack's chest lozenge"},
    {11, -6, 30, '7', "jack's face"},       {11, -26, 25, '7', "jack's blade"},
    {12, 4, 14, 'c', "queen's garment"},    {12, 0, 45, '7', "queen's hood"},
    {12, 12, 30, '7', "queen's hood"},      {12, 0, 34, '7', "queen's face"},
    {12, 3, 1, '7', "queen's lozenge"},     {12, 6, 10, '7', "queen's lozenge"},
    {13, 4, 14, 'c', "king's garment"},     {13, 0, 39, 'c', "king's crown"},
    {13, 0, 50, 'c', "king's crown"},       {13, 4, 1, '7', "king's belt lozenge"},
    {13, 8, 9, '7', "king's lozenge"},      {13, 4, 7, 'c', "king's garment between lozenges"},
    {13, -2, 31, '7', "king's face"},       {13, -15, 18, '7', "king's collar"},
    {13, 20, 25, '7', "king's blade"},
};
// clang-format on

TEST(CardFace, CourtFiguresFillGarmentAndHeadgearInTheSuitColourAndLeaveTheRestGrey) {
    for (int suit = 0; suit < 4; ++suit) {
        onTable([&] {
            for (int rank = 11; rank <= 13; ++rank) drawCardFace(rank - 11, suit, rank);
        });
        for (const FigureProbe& p : figureProbes) {
            SCOPED_TRACE(testing::Message()
                         << "suit " << suit << ": " << p.what << " at " << p.dx << "," << p.dy);
            int cx = cardLeft(p.rank - 11) + 50, cy = cardTop + 65;
            int want = p.colour == 'c' ? suitColour(suit) : p.colour - '0';
            EXPECT_EQ(getpixel(cx + p.dx, cy - p.dy), want) << "upper half";
            EXPECT_EQ(getpixel(cx - p.dx, cy + p.dy), want) << "lower half";
        }
    }
}

// The joker's regions by their seeds, each in its own colour, both halves.
constexpr struct {
    int dx, dy, colour;
} jokerRegions[] = {
    {0, 15, 14},  {3, 40, 10},  {21, 41, 10}, {10, 50, 5}, {-14, 49, 9}, {-21, 35, 12},
    {-18, 1, 4},  {-11, 1, 14}, {-3, 1, 10},  {3, 1, 1},   {13, 1, 5},   {18, 1, 10},
    {-15, 6, 4},  {-7, 5, 9},   {0, 4, 14},   {9, 4, 10},  {6, 9, 13},   {-2, 9, 12},
    {-11, 9, 14}, {0, 19, 7},   {0, 27, 4},   {-3, 31, 1}, {3, 31, 1},  // the pupils
};

TEST(CardFace, JokerRegionsTakeTheirColours) {
    onTable([] { drawCardFace(3, 4, 15); });
    int cx = cardLeft(3) + 50, cy = cardTop + 65;
    for (const auto& r : jokerRegions) {
        SCOPED_TRACE(testing::Message() << "region at " << r.dx << "," << r.dy);
        EXPECT_EQ(getpixel(cx + r.dx, cy - r.dy), r.colour);
        EXPECT_EQ(getpixel(cx - r.dx, cy + r.dy), r.colour);
    }
}

// The colour a pixel of the card's outer part must have: the edge lit from the top left,
// the inner frame sunken; u, v from the card's corner.
int edgeColour(int u, int v) {
    if (u == 100 || v == 130) return 8;
    if (u == 0 || v == 0) return 15;
    if (u == 83 && v >= 10 && v <= 120) return 15;
    if (v == 120 && u >= 19 && u <= 83) return 15;
    if (u == 19 && v >= 10 && v <= 120) return 8;
    if (v == 10 && u >= 19 && u <= 83) return 8;
    return 7;
}

// The corner where the index (or the word "JOKER") is drawn over the grey.
bool inLabelCorner(int u, int v, bool joker) { return joker ? u < 19 && v < 76 : u < 25 && v < 38; }

TEST(CardFace, EveryCardAtEveryPositionStaysInItsRectangleAndKeepsItsFillsInsideTheFrame) {
    for (int code = 1; code <= 53; ++code)
        for (int position = 0; position < 5; ++position) {
            int rank = code % 13 == 0 ? 13 : code % 13, suit = (code - rank) / 13;
            if (code == 53) suit = 4, rank = 15;
            SCOPED_TRACE(testing::Message() << "suit " << suit << " rank " << rank << " at " << position);
            onTable([&] { drawCardFace(position, suit, rank); });
            int x = cardLeft(position), outside = 0, edge = 0;
            for (int y = 0; y < 480; ++y)
                for (int px = 0; px < 640; ++px) {
                    int u = px - x, v = y - cardTop;
                    bool onCard = u >= 0 && u <= 100 && v >= 0 && v <= 130;
                    if (!onCard) outside += screenPixels[y][px] != tableColour;
                    bool interior = u > 19 && u < 83 && v > 10 && v < 120;
                    if (onCard && !interior && !inLabelCorner(u, v, suit == 4))
                        edge += screenPixels[y][px] != edgeColour(u, v);
                }
            EXPECT_EQ(outside, 0) << "pixels changed outside the card";
            EXPECT_EQ(edge, 0) << "pixels of the edge, the frame or the margin changed";
        }
}

TEST(CardFace, ACardThatDoesNotExistLeavesTheBlankFace) {
    const int bad[][2] = {{-1, 1}, {5, 1}, {0, 0}, {0, 14}, {3, -7}, {2, 32767}};
    for (const auto& b : bad) {
        SCOPED_TRACE(testing::Message() << "suit " << b[0] << " rank " << b[1]);
        onTable([&] { drawCardFace(1, b[0], b[1]); });
        EXPECT_TRUE(allIndex(cardLeft(1) + 1, cardTop + 1, cardLeft(1) + 18, cardTop + 129, 7));
        EXPECT_TRUE(allIndex(cardLeft(1) + 20, cardTop + 11, cardLeft(1) + 82, cardTop + 119, 7));
    }
    onTable([] {
        drawSuitGlyph(9, 100, 100);
        drawFaceFigure(3, 30, 220, 1);
        drawFaceFigure(-1, 30, 220, 1);
    });
    EXPECT_TRUE(allIndex(0, 0, 639, 479, tableColour));
}

}  // namespace
