// The game screen as a game starts, the press animation of a button and the money figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "program_state.h"
#include "shell/shell.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/paytable.h"
#include "view/tables/topbar.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// The screen as the start of a game draws it, on the headless host.
void drawStartOfGame() {
    // Graphics come up before the game because startGame draws the screen that the probes below
    // then read.
    startGraphics();
    startGame(1);  // keeps the money the test set
}

// Fixture for all the tests here: a test hands its steps to runOnGameScreen, and may go on reading
// pixels after the run has returned, since the picture stays in place.
class GameScreen : public ::testing::Test {
protected:
    // Runs once per test, not once per run. A test that calls runOnGameScreen in a loop carries
    // its program state from one pass to the next, so each pass sets the money or mouse values it
    // depends on.
    void SetUp() override { resetProgramState(); }

    // Draws the start of a game, then runs body; the script feeds its waits.
    hl::Outcome runOnGameScreen(const std::function<void()>& body, hl::Script script = {}) {
        // The script has to be given to the host before run begins, because the waits inside body
        // take their input from it.
        hl::start({}, std::move(script));
        return hl::run([&] {
            drawStartOfGame();
            body();
        });
    }
};

// The colours a 6-bit value shows, as 0xRRGGBB.
constexpr unsigned black = 0x000000, tableCyan = 0x00AAAA, red = 0xAA0000, brown = 0xAA5500;
constexpr unsigned lightGrey = 0xAAAAAA, darkGrey = 0x555555, lightBlue = 0x5555FF;
constexpr unsigned lightGreen = 0x55FF55, green = 0x00AA00, yellow = 0xFFFF55, white = 0xFFFFFF;
// Only the low six bits count: 116 & 63 = 52 = 110100 in binary. Bits 2 and 5 give red 0xAA +
// 0x55, bit 4 gives green 0x55, and blue stays 0.
constexpr unsigned orangeRed = 0xFF5500;   // entry 12 = 116, of which 52 shows
constexpr unsigned paleYellow = 0xFFFFAA;  // entry 13 = 55

// A probe holds both the colour index stored at a pixel and the RGB value it shows through the
// palette, so a wrong drawing colour and a wrong palette entry can be told apart.
struct Probe {
    const char* what;
    int x, y, index;
    unsigned rgb;
};
// Index 0 is expected to show cyan, not black, because palette entry 0 holds 3 during a game.
// Narrow shapes have neighbouring probes: 226, 227 and 228 are the last white column of the
// credits, its copy one step right and down, and the bare field.
constexpr Probe screenProbes[] = {
    {"table, cleared to 0", 320, 300, 0, tableCyan},
    {"table under the deck", 140, 210, 0, tableCyan},
    {"top bar", 320, 45, 7, lightGrey},
    {"strip behind the buttons", 320, 390, 6, brown},
    {"strip, bottom corner", 639, 479, 6, brown},
    {"left panel: dark edge", 132, 25, 8, darkGrey},
    {"left panel: band", 134, 25, 9, lightBlue},
    {"left panel: table line", 136, 25, 0, tableCyan},
    {"left panel: field", 140, 25, 9, lightBlue},
    {"right panel: dark edge", 610, 25, 8, darkGrey},
    {"right panel: band", 608, 25, 9, lightBlue},
    {"right panel: table line", 606, 25, 0, tableCyan},
    {"right panel: field", 604, 25, 9, lightBlue},
    {"emblem ellipse beside the bet box", 368, 25, 14, yellow},
    {"emblem ellipse outline, top", 380, 5, 8, darkGrey},
    {"emblem ellipse outline, after \"PANOS\"", 364, 25, 8, darkGrey},
    {"bet box", 372, 16, 14, yellow},
    {"bet digit 1", 383, 20, 8, darkGrey},
    {"bet digit's black copy", 384, 21, 1, black},
    {"credits \"20\": right edge", 226, 24, 15, white},
    {"credits: black copy", 227, 25, 1, black},
    {"credits: nothing right of it", 228, 24, 9, lightBlue},
    {"winnings \"0\": right edge", 575, 24, 15, white},
    {"winnings: black copy", 576, 25, 1, black},
    {"winnings: nothing right of it", 577, 24, 9, lightBlue},
    {"hand label KAKSI PARIA", 381, 196, 11, 0xFFFF00},  // entry 11 = 54
};

// x and y are the top left pixel of the face, which reaches to x + 73 and y + 30. The light lines
// lie just outside it at the left and top, the dark ones at the right and bottom.
struct ButtonProbe {
    int id, x, y, face, light;
    unsigned faceRgb, lightRgb;
};
// clang-format off
constexpr ButtonProbe buttonProbes[] = {
    { 1,  44, 400,  4, 12, red, orangeRed},
    { 2, 165, 400,  4, 12, red, orangeRed},
    { 3, 286, 400,  4, 12, red, orangeRed},
    { 4, 407, 400,  4, 12, red, orangeRed},
    { 5, 526, 400,  4, 12, red, orangeRed},
    { 6,  27, 443, 12, 13, orangeRed, paleYellow},
    { 7, 131, 443, 12, 13, orangeRed, paleYellow},
    { 8, 233, 443, 12, 13, orangeRed, paleYellow},
    { 9, 339, 443,  9,  7, lightBlue, lightGrey},
    {10, 441, 443, 14, 15, yellow, white},
    {11, 544, 443,  2, 10, green, lightGreen},
    {12,  10,  10,  4, 12, red, orangeRed},
};
// clang-format on

void expectProbe(const char* what, int x, int y, int index, unsigned rgb) {
    // Reads the stored index, while the next check reads the colour after the palette; either can
    // fail alone.
    EXPECT_EQ(getpixel(x, y), index) << what << " at " << x << "," << y;
    EXPECT_EQ(hl::visibleRgb(x, y), rgb)
        << what << " at " << x << "," << y << " shows " << std::hex << hl::visibleRgb(x, y);
}

TEST_F(GameScreen, StartOfAGameShowsTableBarsPanelsEmblemFiguresAndButtons) {
    // An empty body is enough, as the start of the game has already drawn everything that is
    // probed.
    auto outcome = runOnGameScreen([] {});
    ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    for (const Probe& p : screenProbes) expectProbe(p.what, p.x, p.y, p.index, p.rgb);
    for (const ButtonProbe& b : buttonProbes) {
        SCOPED_TRACE(testing::Message() << "button " << b.id);
        expectProbe("face", b.x + 2, b.y + 2, b.face, b.faceRgb);
        expectProbe("face, far corner", b.x + 73, b.y + 30, b.face, b.faceRgb);
        expectProbe("light corner", b.x - 1, b.y - 1, b.light, b.lightRgb);
        // The top right and bottom left corners, where a light line meets a dark one, belong to
        // the dark side. lightSideIs and darkSideIs use the same split.
        expectProbe("top right corner", b.x + 74, b.y - 1, 8, darkGrey);
        expectProbe("bottom left corner", b.x - 1, b.y + 31, 8, darkGrey);
        expectProbe("outer bottom right", b.x + 75, b.y + 32, 8, darkGrey);
    }
    EXPECT_EQ(paletteValues[0], 3) << "the background takes the table colour";
    // Entry 1 was given as 64, whose low six bits are 0, so it shows black.
    EXPECT_EQ(paletteValues[1], 64 & 63);
    EXPECT_EQ(paletteValues[12], 116 & 63);
    EXPECT_EQ(paletteValues[13], 55);
    // Saves the picture for looking at; no check depends on it.
    hl::writePng("game_screen.png");
}

// The extent of the pixels of one index inside a rectangle; right < left when none.
struct Extent {
    // The start values lie outside the 640 columns, so the first match replaces both. With no
    // match they stay at 640 and -1, which is how an empty extent is recognised.
    int left = 640, right = -1;
};
// All four bounds are inclusive. Only columns are recorded; the row of a match does not matter.
Extent extentOf(int index, int left, int top, int right, int bottom) {
    Extent e;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (getpixel(x, y) == index) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
            }
    return e;
}

TEST_F(GameScreen, FiguresEndAtTheirRightEdgeOverABlackCopy) {
    runOnGameScreen([] {});
    // The edges belong to the figures of a fresh state, "20" and "0", which startGame leaves
    // alone.
    const struct { int left, right, edge; } panels[] = {{140, 255, 226}, {466, 604, 575}};
    for (auto p : panels) {
        EXPECT_EQ(extentOf(15, p.left, 11, p.right, 39).right, p.edge);
        // For the credits this searches columns 196 to 227, for the winnings 545 to 576. Ink in
        // the last column shows that the copy sits one pixel to the right of the white digits.
        EXPECT_EQ(extentOf(1, p.edge - 30, 11, p.edge + 1, 39).right, p.edge + 1);
    }
}

// The widest figures of each width, three digits of credits and four of winnings at most.
struct Money {
    std::int16_t credits, winnings;
};
// The last pair is what a fresh state shows; the others fill every digit place, with different
// digit shapes.
constexpr Money widestFigures[] = {
    {888, 8888}, {999, 9999}, {100, 2004}, {444, 4444}, {777, 7777}, {20, 0},
};

// Every figure the panels show is wiped whole by the next drawMoney.
TEST_F(GameScreen, DrawMoneyWipesTheWidestFiguresWhole) {
    for (Money w : widestFigures) {
        SCOPED_TRACE(testing::Message() << w.credits << " and " << w.winnings);
        std::vector<std::uint8_t> headers, fresh, after;
        runOnGameScreen([&] {
            // Narrow, wide, narrow: 3 and 5 are drawn, then the wide pair, then 3 and 5 again. The
            // first and last pictures can only match if the last drawMoney removed every pixel of
            // the wide figures.
            credits = 3, winnings = 5;
            drawMoney();
            fresh = pixelsOf(132, 5, 610, 45);
            credits = w.credits, winnings = w.winnings;
            drawMoney();
            credits = 3, winnings = 5;
            drawMoney();
            after = pixelsOf(132, 5, 610, 45);
        });
        EXPECT_TRUE(after == fresh) << "a digit of the wider figure is left";
    }
}

TEST_F(GameScreen, WidestFiguresStayClearOfTheHeaderWords) {
    for (Money w : widestFigures) {
        SCOPED_TRACE(testing::Message() << w.credits << " and " << w.winnings);
        std::vector<std::uint8_t> headers;
        runOnGameScreen([&] {
            // Repaints both fields first, so that the only index 1 ink in them is the header text
            // drawn next and not the figures from the start of the game.
            setfillstyle(SOLID_FILL, 9);
            bar(137, 10, 256, 40);
            bar(465, 10, 605, 40);
            settextstyle(SMALL_FONT, HORIZ_DIR, 6);
            setcolor(1);
            outtextxy(144, 16, "PELIT    MK");
            outtextxy(473, 16, "VOITOT     MK");
            // Must be taken before drawMoney, as it is the reference for the ink count below.
            headers = pixelsOf(132, 5, 610, 45);
            credits = w.credits, winnings = w.winnings;
            drawMoney();
        });
        // Where a header word had ink it still has: no wipe or figure stands on a letter.
        auto now = pixelsOf(132, 5, 610, 45);
        int lost = 0;
        // Both vectors come from the same rectangle, so i is the same pixel in each. Pixels
        // without header ink may change freely, since that is where the figures go.
        for (std::size_t i = 0; i < headers.size(); ++i)
            if (headers[i] == 1 && now[i] != 1) ++lost;
        EXPECT_EQ(lost, 0) << "header pixels wiped or drawn over";
    }
}

// The winnings panel's field with only its header text: the columns of its first word's
// ink ("VOITOT") and of the rest ("MK").
struct HeaderWords {
    Extent word, mk;
};
// Measures the header by drawing it twice, first the leading word alone and then the whole text.
// It leaves the complete header without a figure on the screen, which the cap test uses as its
// clean starting picture.
HeaderWords drawWinningsHeader() {
    // The winnings field is found from the last frame bar: its left end moves by 420 and its right
    // end by 440, so the field is 20 columns wider than that bar.
    const FrameBar& f = frameBars[frameBarCount - 1];
    const TopBarText& header = topBarTexts[1];
    auto drawField = [&](const std::string& text) {
        setfillstyle(SOLID_FILL, f.colour);
        bar(f.x1 + 420, f.y1, f.x2 + 440, f.y2);
        settextstyle(SMALL_FONT, HORIZ_DIR, header.size);
        setcolor(1);
        outtextxy(header.x, header.y, text.c_str());
    };
    // Takes the characters before the first space, so the header text must contain one.
    drawField(std::string(header.text, std::strchr(header.text, ' ')));
    Extent word = extentOf(1, f.x1 + 420, f.y1, f.x2 + 440, f.y2);
    drawField(header.text);
    // The second drawing holds the first word too, so the search starts one column after that
    // word's ink.
    return {word, extentOf(1, word.right + 1, f.y1, f.x2 + 440, f.y2)};
}

// The cap is the largest figure the winnings panel shows whole: four digits and their wipe
// stay between the header word and "MK", five reach into the word.
TEST_F(GameScreen, TheWinningsCapIsTheWidestFigureBetweenItsHeaderWords) {
    const FrameBar& f = frameBars[frameBarCount - 1];
    HeaderWords words;
    std::vector<std::uint8_t> word, mk, wordUnderFour, mkUnderFour, wordUnderFive;
    runOnGameScreen([&] {
        // These lambdas read words when they are called, so drawWinningsHeader has to fill it
        // first.
        auto wordPixels = [&] { return pixelsOf(words.word.left, f.y1, words.word.right, f.y2); };
        auto mkPixels = [&] { return pixelsOf(words.mk.left, f.y1, words.mk.right, f.y2); };
        words = drawWinningsHeader();
        word = wordPixels(), mk = mkPixels();
        winnings = winningsCap;
        drawMoney();
        wordUnderFour = wordPixels(), mkUnderFour = mkPixels();
        // Clears away the figure of the cap, so that any change in the word afterwards comes from
        // the larger figure alone.
        drawWinningsHeader();
        winnings = winningsCap + 1;
        drawMoney();
        wordUnderFive = wordPixels();
    });
    ASSERT_LT(words.word.right, words.mk.left);
    EXPECT_TRUE(wordUnderFour == word) << "four digits leave the header word";
    EXPECT_TRUE(mkUnderFour == mk) << "and its MK";
    EXPECT_FALSE(wordUnderFive == word) << "five digits touch the header word";
}

TEST_F(GameScreen, ClearMessageLinePaintsTheStripInTableColour) {
    runOnGameScreen([] {
        // Paints a larger block in another colour first. Rows 355 to 385 must then turn to index
        // 3, while rows 354 and 386 keep 12 and show where the strip ends.
        setfillstyle(SOLID_FILL, 12);
        bar(0, 350, 639, 390);
        clearMessageLine();
    });
    EXPECT_TRUE(allIndex(0, 355, 639, 385, 3));
    EXPECT_EQ(getpixel(320, 354), 12);
    EXPECT_EQ(getpixel(320, 386), 12);
}

// ---- the press animation ----

// The light side of a button: its two left lines and two top lines, without the corners
// that the dark lines take.
bool lightSideIs(int id, int colour) {
    // The table is in order of id starting at 1, so id must be from 1 to 12.
    const ButtonProbe& b = buttonProbes[id - 1];
    // For button 1 at 44,400 these are columns 42 and 43 over rows 398 to 430, and rows 398 and
    // 399 over columns 42 to 117.
    return allIndex(b.x - 2, b.y - 2, b.x - 1, b.y + 30, colour) &&
           allIndex(b.x - 2, b.y - 2, b.x + 73, b.y - 1, colour);
}

bool darkSideIs(int id, int colour) {
    const ButtonProbe& b = buttonProbes[id - 1];
    // For button 1 these are columns 118 and 119 over rows 399 to 432, and rows 431 and 432 over
    // columns 43 to 119.
    return allIndex(b.x + 74, b.y - 1, b.x + 75, b.y + 32, colour) &&
           allIndex(b.x - 1, b.y + 31, b.x + 75, b.y + 32, colour);
}

TEST_F(GameScreen, PressWithTheMouseOffLasts300msAndLeavesTheButtonRaised) {
    std::vector<std::uint8_t> drawn, pressed;
    double took = 0;
    long polls = 0;
    runOnGameScreen([&] {
        drawn = pixelsOf(0, 0, 639, 479);
        // Time and polls are taken as differences because drawing the start of the game may
        // already have used some of both.
        double t0 = hl::nowMs();
        long p0 = hl::pollCount();
        pressButton(1);
        took = hl::nowMs() - t0;
        polls = hl::pollCount() - p0;
        pressed = pixelsOf(0, 0, 639, 479);
        // Comes after the snapshot of button 1, because this press does change the picture: the
        // light side of button 7 goes from 13 to 14.
        pressButton(7);
    });
    EXPECT_DOUBLE_EQ(took, 300);
    EXPECT_EQ(polls, 0) << "with the mouse off the press does not look at the mouse";
    EXPECT_TRUE(pressed == drawn) << "button 1 returns exactly as drawn";
    EXPECT_TRUE(lightSideIs(7, 14)) << "button 7 keeps the press colour on its light side";
    EXPECT_TRUE(darkSideIs(7, 8));
}

TEST_F(GameScreen, PressWithTheMouseOnStaysSunkenWhileTheLeftButtonAloneIsHeld) {
    const struct {
        const char* name;
        hl::Step end;
    } endings[] = {
        {"left button released", hl::mouseRelease(1)},
        {"right button joins", hl::mousePress(2)},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.name);
        // Counts the checks that really ran; without it the test would pass even if the script
        // never reached them.
        int sunkenChecks = 0;
        // Sunken means the two side colours have changed places: the light side of button 11 turns
        // from 10 to 8 and the dark side from 8 to 10.
        auto sunken = [&] {
            EXPECT_TRUE(lightSideIs(11, 8));
            EXPECT_TRUE(darkSideIs(11, 10));
            ++sunkenChecks;
        };
        double took = 0;
        // The checks run while pressButton waits on the mouse, one before and one after 500 ms of
        // holding. Only then does the ending step arrive, so a press that ended early would miss
        // the second check.
        hl::Script script = {hl::mousePress(1), hl::check(sunken, hl::Wait::Mouse, "held"), hl::idle(500),
                             hl::check(sunken, hl::Wait::Mouse, "still held"), e.end};
        auto outcome = runOnGameScreen(
            [&] {
                resetMouse();
                mouseEnabled = 1;
                mouseButtons = 1;  // the click that chose the button
                double t0 = hl::nowMs();
                pressButton(11);
                took = hl::nowMs() - t0;
            },
            std::move(script));
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(sunkenChecks, 2);
        // The 300 ms that a press takes with the mouse off, plus the 500 ms for which the script
        // holds the button.
        EXPECT_GE(took, 800);
        EXPECT_TRUE(lightSideIs(11, 10)) << "raised again after the release";
        EXPECT_TRUE(darkSideIs(11, 8));
    }
}

TEST_F(GameScreen, PressOfNoButtonDrawsNothing) {
    std::vector<std::uint8_t> drawn;
    runOnGameScreen([&] {
        drawn = pixelsOf(0, 0, 639, 479);
        // The ids next to the valid range 1 to 12 on both sides, a negative one and the largest
        // 16-bit value.
        for (ButtonId id : {0, 13, -1, 32767}) pressButton(static_cast<ButtonId>(id));
    });
    EXPECT_TRUE(pixelsOf(0, 0, 639, 479) == drawn);
}

}  // namespace
