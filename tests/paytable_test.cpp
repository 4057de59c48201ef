// The pay-table panel: amounts and rows by bet, the palette trick, the redraw after the
// panel was cleared and clean changes of the bet.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "program_state.h"
#include "shell/shell.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/paytable.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// The amounts as the panel shows them, row 0 (two pairs) first; "O" is the letter.
// clang-format off
const char* const expectedAmounts[5][8] = {
    {"  3", "  3", "  4", "  5", " 1O", " 15", " 3O", " 40"},
    {"  6", "  6", "  8", " 1O", " 2O", " 3O", " 6O", " 80"},
    {"  6", "  6", " 12", " 15", " 3O", " 45", " 9O", "120"},
    {"  8", "  8", " 16", " 2O", " 4O", " 6O", "12O", "160"},
    {" 1O", " 1O", " 2O", " 25", " 5O", " 75", "15O", "200"},
};
// clang-format on

// A rectangle's pixels with index 0 read as 3: on the game screen both show the table.
std::vector<std::uint8_t> tablePixels(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> pixels = pixelsOf(left, top, right, bottom);
    for (std::uint8_t& p : pixels)
        if (p == 0) p = 3;
    return pixels;
}

// The panel's rectangle, the hand labels and row 7 included, and the bet emblem's box.
std::vector<std::uint8_t> panelPixels() { return tablePixels(370, 58, 639, 212); }
std::vector<std::uint8_t> emblemPixels() { return pixelsOf(364, 5, 396, 45); }

class PayTable : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }

    // The game screen at the start of a game with bet `first`, then body.
    void runWithBet(int first, const std::function<void()>& body) {
        hl::start({}, {});
        auto outcome = hl::run([&] {
            startGraphics();
            cleardevice();
            setpalette(2, 2);
            bet = static_cast<std::int16_t>(first);
            drawGameScreen();
            drawDeck(30);
            drawMoney();
            drawPayTable();
            body();
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    }
};

// A row's texts as the panel draws them: each shadow in 5 at (x, y), each face in 11 two
// pixels up and left. Returns the pixels they leave in the rectangle, cleared first.
struct RowText {
    int x;
    const char* text;
};
std::vector<std::uint8_t> drawnRow(int y, const std::vector<RowText>& texts, int left, int top, int right,
                                   int bottom) {
    setfillstyle(SOLID_FILL, 3);
    bar(left, top, right, bottom);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(5);
    for (const RowText& t : texts) outtextxy(t.x, y, t.text);
    setcolor(11);
    for (const RowText& t : texts) outtextxy(t.x - 2, y - 2, t.text);
    return tablePixels(left, top, right, bottom);
}

TEST_F(PayTable, EachBetShowsItsAmountsAndRow7FromBet3) {
    for (int b = 1; b <= 5; ++b) {
        SCOPED_TRACE(testing::Message() << "bet " << b);
        std::vector<std::vector<std::uint8_t>> shown, expected;
        bool row7Empty = false;
        int entry5 = -1, entry11 = -1;
        runWithBet(b, [&] {
            entry5 = paletteValues[5];
            entry11 = paletteValues[11];
            // Row 0 from x 554: the "A" that ends its label reaches x 553.
            auto amountLeft = [](int r) { return r == 0 ? 554 : 551; };
            for (int r = 0; r < 7; ++r)
                shown.push_back(tablePixels(amountLeft(r), 194 - 19 * r, 600, 210 - 19 * r));
            row7Empty = allIndex(378, 59, 639, 78, 3);
            if (b > 2) shown.push_back(tablePixels(370, 59, 639, 78));
            for (int r = 0; r < 7; ++r)
                expected.push_back(drawnRow(196 - 19 * r, {{553, expectedAmounts[b - 1][r]}}, amountLeft(r),
                                            194 - 19 * r, 600, 210 - 19 * r));
            if (b > 2)
                expected.push_back(drawnRow(63, {{380, "VIITOSET      MK"}, {553, expectedAmounts[b - 1][7]}},
                                            370, 59, 639, 78));
        });
        EXPECT_EQ(entry5, 64 & 63) << "shadows black";
        EXPECT_EQ(entry11, 54) << "faces yellow";
        EXPECT_EQ(row7Empty, b <= 2);
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t r = 0; r < shown.size(); ++r) EXPECT_TRUE(shown[r] == expected[r]) << "row " << r;
    }
}

TEST_F(PayTable, OneCallRedrawsAClearedPanelWhole) {
    for (int b = 1; b <= 5; ++b) {
        SCOPED_TRACE(testing::Message() << "bet " << b);
        std::vector<std::uint8_t> drawn, emblem;
        bool cleared = false;
        runWithBet(b, [&] {
            drawn = panelPixels();
            emblem = emblemPixels();
            setfillstyle(SOLID_FILL, 3);
            bar(370, 58, 636, 210);
            cleared = getpixel(381, 196) == 3;
            drawPayTable();
        });
        EXPECT_TRUE(cleared);
        EXPECT_TRUE(panelPixels() == drawn) << "labels, amounts and row 7 are back";
        EXPECT_TRUE(emblemPixels() == emblem);
    }
}

// Every change of the bet leaves the emblem and the panel exactly as a fresh drawing at the
// new bet: no part of an old digit, amount or row 7 stays (5 to 1 drops row 7, and "12O"
// or "15O" becomes " 3O" with the "1" two pixels left of the old wipe).
TEST_F(PayTable, EveryChangeOfTheBetLeavesACleanPanel) {
    for (int to = 1; to <= 5; ++to) {
        std::vector<std::uint8_t> freshPanel, freshEmblem;
        runWithBet(to, [&] {
            freshPanel = panelPixels();
            freshEmblem = emblemPixels();
        });
        for (int from = 1; from <= 5; ++from) {
            SCOPED_TRACE(testing::Message() << "bet " << from << " to " << to);
            runWithBet(from, [&] {
                bet = static_cast<std::int16_t>(to);
                drawPayTable();
            });
            EXPECT_TRUE(panelPixels() == freshPanel);
            EXPECT_TRUE(emblemPixels() == freshEmblem);
        }
    }
}

// An old amount of any digits: every pixel that a digit or "O" can ink (rows 0 to 6 of its
// cell) in each cell that some bet fills in that row, over its shadow. The next call wipes
// it all, also the face's first two columns left of where the shadow starts.
TEST_F(PayTable, TheWipeCoversEveryCellAnAmountOfItsRowCanFill) {
    for (int to = 1; to <= 5; ++to) {
        SCOPED_TRACE(testing::Message() << "bet " << to);
        std::vector<std::uint8_t> fresh;
        runWithBet(to, [&] { fresh = panelPixels(); });
        runWithBet(to, [&] {
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 3; ++c) {
                    bool used = false;
                    for (const auto& amounts : expectedAmounts) used = used || amounts[r][c] != ' ';
                    if (!used) continue;
                    int x = 551 + 16 * c, y = 194 - 19 * r;
                    setfillstyle(SOLID_FILL, 5);
                    bar(x + 2, y + 2, x + 17, y + 15);
                    setfillstyle(SOLID_FILL, 11);
                    bar(x, y, x + 15, y + 13);
                }
            drawPayTable();
        });
        EXPECT_TRUE(panelPixels() == fresh);
    }
}

TEST_F(PayTable, ABetOutsideOneToFiveDrawsTheNearestRowSet) {
    const struct { int bet, nearest; } cases[] = {{0, 1}, {-1, 1}, {-32768, 1}, {6, 5}, {32767, 5}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "bet " << c.bet);
        std::vector<std::uint8_t> nearest;
        runWithBet(c.nearest, [&] { nearest = pixelsOf(0, 0, 639, 479); });
        runWithBet(c.nearest, [&] {
            bet = static_cast<std::int16_t>(c.bet);
            drawPayTable();
        });
        EXPECT_TRUE(pixelsOf(0, 0, 639, 479) == nearest);
    }
}

}  // namespace
