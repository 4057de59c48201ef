// The program shell driven through runProgram: the title screen, the main menu by keys and
// mouse, the mouse switch, the farewell and the graphics failure.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "program_state.h"
#include "scratch_folder.h"
#include "shell/shell.h"
#include "view/deck.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// The bytes \x84 and \x94 are the code page 437 letters ä and ö, which bitmapGlyph is indexed by.
// A hex escape takes in every hex digit after it, so a letter a to f or a digit right behind one
// would need the literal split.
const char* const prompt = "Valitse V\x84lily\x94nnill\x84 ja Enterill\x84";

// The program keeps its state in globals, so SetUp resets them before each test. A test that runs
// the program several times must call resetProgramState itself before each further run, because
// SetUp runs once per test.
class Shell : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }

    // Loads the script before the program starts, then runs the program to its end or the
    // script's. Callers check the outcome's kind: ScriptEnded when the steps run out while the
    // program still waits, Returned when runProgram comes back, Exited when it ends with a status.
    hl::Outcome runWith(std::vector<hl::Step> script, hl::Config config = {}) {
        hl::start(config, std::move(script));
        return hl::run([] { runProgram(); });
    }
};

// The colour index of the middle of menu item k's button face.
int faceOf(int k) { return screenPixels[287 + 30 * k][134]; }

// The item whose face is yellow, -1 when not exactly one is, -2 when a face is neither.
int litItem() {
    int lit = -1;
    for (int k = 0; k < 6; ++k) {
        if (faceOf(k) == 14) lit = lit == -1 ? k : -1;
        else if (faceOf(k) != 7) return -2;
    }
    return lit;
}

// True when the status line shows exactly text in the 8 x 8 font, yellow on brown.
bool statusReads(const char* text) {
    int n = static_cast<int>(std::strlen(text));
    // The whole rectangle is compared, not just the letters, so remains of a longer message fail
    // too. It is 276 columns wide: the 34 characters of the prompt fill x 115 to 386, and 387 to
    // 390 must be plain brown, as must the five rows under the 8-row glyphs.
    for (int y = 255; y <= 267; ++y) {
        for (int x = 115; x <= 390; ++x) {
            int i = (x - 115) / 8, row = y - 255;
            // Without the cast, a letter such as \x84 could become a negative code where char is
            // signed. Past the end of the text the glyph is null, which makes the rest of the line
            // count as background. For example, x 124, y 257 gives character 1, row 2 and bit
            // 0x40.
            const std::uint8_t* glyph = i < n ? bitmapGlyph(static_cast<unsigned char>(text[i])) : nullptr;
            bool ink = glyph && row < 8 && (glyph[row] & (0x80 >> ((x - 115) % 8)));
            if (screenPixels[y][x] != (ink ? 14 : 6)) return false;
        }
    }
    return true;
}

// The colour-12 ink of the mouse label, within the rectangle the switch erases, ends where
// the word it should be ends (less its right side bearing; plus the shadow's 2 pixels).
void expectLabel(const char* word) {
    // These starting values lie outside the screen, so a label with no ink at all leaves right at
    // -1 and fails the lower bound below.
    int left = 640, right = -1;
    for (int y = 306; y <= 330; ++y)
        for (int x = 262; x <= 360; ++x)
            if (screenPixels[y][x] == 12) left = std::min(left, x), right = std::max(right, x);
    // textwidth measures in the current style, so the label's font and size must be set first. The
    // style is not put back afterwards.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    int end = 270 + textwidth(word);
    EXPECT_LE(right, end + 2) << "label should read " << word;
    EXPECT_GE(right, end - 12) << "label should read " << word;
    EXPECT_NEAR(left, 270, 3);
}

hl::Step checkAt(hl::Wait wait, std::function<void()> fn, const char* label) {
    return hl::check(std::move(fn), wait, label);
}

std::vector<hl::Step> keys(const std::vector<int>& codes) {
    std::vector<hl::Step> steps;
    steps.reserve(codes.size());
    for (int c : codes) steps.push_back(hl::key(c));
    return steps;
}

// The script holds nothing but this check, so the program is stopped at its first wait for a key
// and the outcome is ScriptEnded.
TEST_F(Shell, FirstTitleScreenLightsHiiriWithOnAndThePrompt) {
    auto outcome = runWith({checkAt(
        hl::Wait::Key,
        [] {
            EXPECT_EQ(litItem(), 1);
            expectLabel("ON");
            EXPECT_TRUE(statusReads(prompt));
            EXPECT_FALSE(hl::pointerVisible());
            EXPECT_EQ(mouseEnabled, 0);
            EXPECT_EQ(paletteValues[2], 50);
            EXPECT_EQ(paletteValues[13], 63);
            EXPECT_EQ(hl::visibleRgb(600, 300), 0xAA5500u);  // entry 0 took the brown of entry 6
            // These two points lie on the faces of item 1 and item 0. litItem reads colour
            // indexes, while these read the colours that reach the display: yellow for the lit
            // item, light grey for another.
            EXPECT_EQ(hl::visibleRgb(134, 318), 0xFFFF55u);
            EXPECT_EQ(hl::visibleRgb(134, 288), 0xAAAAAAu);
            hl::writePng("title_screen.png");
        },
        "first title screen")});
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

TEST_F(Shell, SpaceWalksRoundAllSixItemsAndOtherKeysAreDropped) {
    std::vector<hl::Step> script;
    // The walk starts from item 1, which is lit at the start. The fourth Space reaches item 5, the
    // fifth wraps to 0 and the sixth is back at 1, the value that the last check expects in
    // menuChoice.
    for (int expected : {2, 3, 4, 5, 0, 1}) {
        script.push_back(hl::key(' '));
        script.push_back(checkAt(
            hl::Wait::Key, [expected] { EXPECT_EQ(litItem(), expected); }, "space"));
    }
    // The checks hold this by reference and fill it only while the program runs, so it must be
    // declared outside them and outlive the run.
    std::vector<std::uint8_t> before;
    script.push_back(checkAt(
        hl::Wait::Key, [&] { before = pixelsOf(0, 0, 639, 479); }, "snapshot"));
    // Upper case, Escape, Backspace and Alt+D (0 then scan code 32, not a Space) do nothing.
    for (auto& s : concat({keys({'x', 'P', 27, 8, 10}), hl::extendedKey(32), hl::extendedKey(28)}))
        script.push_back(std::move(s));
    script.push_back(checkAt(
        hl::Wait::Key,
        [&] {
            EXPECT_TRUE(pixelsOf(0, 0, 639, 479) == before);
            EXPECT_EQ(menuChoice, 1);
        },
        "ignored keys"));
    auto outcome = runWith(std::move(script));
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

TEST_F(Shell, HiiriSwitchesToTheMouseAndBack) {
    // The label names what picking the item would do next, not the present state: OFF while
    // mouseEnabled is 1, ON while it is 0.
    auto mouseOn = [] {
        expectLabel("OFF");
        EXPECT_TRUE(allIndex(115, 255, 390, 267, 6)) << "the status line is empty";
        EXPECT_TRUE(hl::pointerVisible());
        EXPECT_EQ(mouseEnabled, 1);
    };
    // The kind of wait shows which input the program listens to: after Enter on item 1 the checks
    // sit at mouse waits, and after the click on the same item at a key wait again. The click at y
    // 318 falls in item 1's band.
    auto outcome = runWith(concat({
        {hl::key(13), checkAt(hl::Wait::Mouse, mouseOn, "mouse on")},
        hl::click(130, 318),
        {checkAt(
            hl::Wait::Key,
            [] {
                expectLabel("ON");
                EXPECT_TRUE(statusReads(prompt));
                EXPECT_FALSE(hl::pointerVisible());
                EXPECT_EQ(mouseEnabled, 0);
                EXPECT_EQ(litItem(), 1);
            },
            "mouse off")},
        {hl::key(13), checkAt(hl::Wait::Mouse, mouseOn, "mouse on again")},
        keys({' ', 13}),  // while the mouse is on, keys wait unread
        {checkAt(
            hl::Wait::Mouse, [] { EXPECT_EQ(litItem(), 1); }, "keys ignored")},
    }));
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

TEST_F(Shell, HiiriWithoutAMouseSaysSoAndKeepsTheKeys) {
    double pickedAt = 0;
    hl::Config noMouse;
    noMouse.mousePresent = false;
    auto outcome = runWith({checkAt(
                                hl::Wait::Key, [&] { pickedAt = hl::nowMs(); }, "start"),
                            hl::key(13),
                            checkAt(
                                hl::Wait::Key,
                                [&] {
                                    // pickedAt is taken at the key wait before Enter is handled,
                                    // so the difference spans the whole refusal, which must last
                                    // at least 1211 ms on the headless clock before the menu waits
                                    // for a key again.
                                    EXPECT_GE(hl::nowMs() - pickedAt, 1111 + 100);
                                    EXPECT_EQ(mouseEnabled, 0);
                                    expectLabel("ON");
                                    EXPECT_TRUE(statusReads(prompt));
                                    EXPECT_FALSE(hl::pointerVisible());
                                },
                                "refused")},
                           noMouse);
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

struct BandCase {
    int x, y, buttons;
    int picked;  // what chooseMenuItem returns; 5 for an ignored press, which the next press decides
};
// The rows pin both edges of the bands. Item k takes y from 278 + 30k to 300 + 30k, so item 3 ends
// at 390, and the seven rows between two bands give 6, as do rows above or below the menu. Columns
// 115 to 153 count; a press at 114 or 154 is ignored, whatever its row.
constexpr BandCase bandCases[] = {
    {130, 278, 1, 0}, {130, 300, 1, 0}, {130, 277, 1, 6}, {130, 301, 1, 6}, {130, 307, 1, 6},
    {130, 308, 1, 1}, {130, 330, 1, 1}, {130, 338, 2, 2}, {130, 390, 4, 3}, {130, 398, 1, 4},
    {130, 428, 1, 5}, {130, 450, 1, 5}, {130, 451, 1, 6}, {130, 100, 1, 6}, {115, 288, 1, 0},
    {153, 288, 1, 0}, {114, 288, 1, 5}, {154, 288, 1, 5}, {400, 318, 1, 5}, {114, 318, 3, 5},
};

TEST_F(Shell, MousePicksByBand) {
    for (const BandCase& c : bandCases) {
        resetProgramState();
        // After the tested press, a press on "Lopeta" ends a pick that ignored it.
        hl::start({}, concat({hl::click(c.x, c.y, c.buttons),
                              {hl::check({}, hl::Wait::Mouse)},
                              hl::click(130, 440)}));
        // Stays -1 if chooseMenuItem never returns, so that cannot be taken for a pick.
        int picked = -1;
        // Calls the menu's parts directly instead of runProgram, so that the return value of a
        // single pick can be seen. Graphics must be started before the title screen is drawn, and
        // mouseEnabled set before chooseMenuItem so that it listens to presses.
        auto outcome = hl::run([&] {
            startGraphics();
            mouseDriverButtons = resetMouse();
            drawTitleScreen();
            mouseEnabled = 1;
            picked = chooseMenuItem();
        });
        SCOPED_TRACE(testing::Message() << "press at " << c.x << "," << c.y);
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(picked, c.picked);
        EXPECT_EQ(menuChoice, c.picked);
        // A miss returns 6 but leaves item 1 lit. An ignored press is settled by the closing press
        // at y 440, inside item 5's band of 428 to 450, so item 5 is then lit.
        EXPECT_EQ(litItem(), c.picked == 6 ? 1 : c.picked);
    }
}

TEST_F(Shell, AClickAfterAMissMovesOnlyTheLitFace) {
    std::vector<std::uint8_t> afterMiss;
    auto outcome = runWith(concat({
        {hl::key(13), hl::check({}, hl::Wait::Mouse)},
        hl::click(130, 304),
        {checkAt(
            hl::Wait::Mouse,
            [&] {
                // The press at y 304 falls between the bands of items 0 and 1. menuChoice becomes
                // 6, which is no item, so the face to put out on the next pick cannot be found
                // from menuChoice alone.
                EXPECT_EQ(menuChoice, 6);
                EXPECT_EQ(litItem(), 1);
                afterMiss = pixelsOf(0, 0, 639, 479);
            },
            "miss")},
        hl::click(130, 370),  // "Tallenna tilanne": with no winnings, a message on the status line
        {checkAt(
            hl::Wait::Mouse,
            [&] {
                EXPECT_EQ(litItem(), 3);
                auto now = pixelsOf(0, 0, 639, 479);
                // Copies the earlier pixels over the areas that are allowed to change, so any
                // difference left lies elsewhere. The index y * 640 + x holds because the snapshot
                // covers the full screen width, row by row.
                for (int k : {1, 3}) {  // only the two faces differ
                    for (int y = 278 + 30 * k; y <= 297 + 30 * k; ++y)
                        for (int x = 116; x <= 152; ++x) now[y * 640 + x] = afterMiss[y * 640 + x];
                }
                for (int y = 255; y <= 267; ++y)
                    for (int x = 115; x <= 390; ++x) now[y * 640 + x] = afterMiss[y * 640 + x];
                EXPECT_TRUE(now == afterMiss);
            },
            "hit")},
    }));
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

// In a folder without POKER.HLP or POKER.DAT and with no winnings, the instructions, saving
// and resuming only show their message; the title screen is then as it was.
TEST_F(Shell, FileItemsWithNothingToDoLeaveTheTitleScreenAsItWas) {
    ScratchFolder empty("shell");
    for (int item : {2, 3, 4}) {
        resetProgramState();
        // Must follow the reset, which would overwrite it. The menu then opens on this item and a
        // single Enter picks it.
        menuChoice = static_cast<std::int16_t>(item);
        std::vector<std::uint8_t> before;
        auto outcome = runWith({checkAt(
                                    hl::Wait::Key, [&] { before = pixelsOf(0, 0, 639, 479); }, "before"),
                                hl::key(13),
                                checkAt(
                                    hl::Wait::Key,
                                    [&] {
                                        EXPECT_TRUE(pixelsOf(0, 0, 639, 479) == before) << "item " << item;
                                        EXPECT_EQ(menuChoice, item);
                                    },
                                    "after")});
        EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
    }
}

struct FarewellCase {
    const char* name;
    bool terminal;
    bool byMouse;
    const char* output;
};
// A pipe gets only the farewell line. A terminal also gets escape sequences: clear the screen and
// move to the top left corner, twice, then move to row 2, column 2 for the text.
constexpr FarewellCase farewellCases[] = {
    {"keys, piped", false, false, "KIITOS ja HEI HEI\n"},
    {"mouse, piped", false, true, "KIITOS ja HEI HEI\n"},
    {"keys, terminal", true, false, "\x1b[2J\x1b[H\x1b[2J\x1b[H\x1b[2;2HKIITOS ja HEI HEI\n"},
};

TEST_F(Shell, LopetaScrollsThePictureAwayAndSaysGoodbye) {
    for (const FarewellCase& c : farewellCases) {
        resetProgramState();
        hl::Config config;
        config.stdoutIsTerminal = c.terminal;
        // By mouse, Enter on item 1 first turns the mouse on, and the click then lands on item 5.
        // By keys, four Spaces go from item 1 to item 5 before Enter.
        auto script = c.byMouse ? concat({{hl::key(13), hl::check({}, hl::Wait::Mouse)}, hl::click(130, 440)})
                                : keys({' ', ' ', ' ', ' ', 13});
        auto outcome = runWith(std::move(script), config);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(hl::consoleOutput(), c.output);
        // 480 rows / 16 = 30.
        EXPECT_EQ(hl::presentCount(), 30);  // one shown frame per 16-row step of the scroll
        EXPECT_FALSE(hl::displayOpen());
        // The title screen gives entry 0 the brown of entry 6, so leaving must set it back to
        // black.
        EXPECT_EQ(paletteValues[0], 0);
    }
}

TEST_F(Shell, WithoutADisplayTheReasonIsPrintedAndTheStatusIs1) {
    hl::Config config;
    config.displayAvailable = false;
    auto outcome = runWith({hl::key(13)}, config);
    // The program ends from inside runProgram, before any wait, so the scripted key does not turn
    // this into ScriptEnded.
    EXPECT_EQ(outcome.kind, hl::Outcome::Exited);
    EXPECT_EQ(outcome.status, 1);
    const std::string& out = hl::consoleOutput();
    // Searching backwards from position 0 can match only there, so this tests how the output
    // begins.
    EXPECT_EQ(out.rfind(" Grafiikkah\u00e4iri\u00f6 : ", 0), 0u) << out;
    EXPECT_GT(out.size(), std::strlen(" Grafiikkahäiriö : \n")) << "the reason follows";
    EXPECT_EQ(out.back(), '\n');
    EXPECT_TRUE(allIndex(0, 0, 639, 479, 0)) << "nothing is drawn";
}

TEST_F(Shell, CardBackImageHoldsTheDeckPicture) {
    unsigned char* firstBuffer = nullptr;
    for (int run = 0; run < 2; ++run) {
        resetProgramState();
        auto outcome = runWith({checkAt(
            hl::Wait::Key,
            [&] {
                auto deck = pixelsOf(40, 70, 140, 200);
                setfillstyle(SOLID_FILL, 5);
                // The filled area reaches past the image on the right and below, and the image
                // starts 20 columns and 10 rows inside it. The 101 x 131 picture covers x 320 to
                // 420 and y 310 to 440, so the three pixels read below lie just outside and must
                // keep colour 5.
                bar(300, 300, 500, 479);
                putimage(320, 310, cardBackImage, COPY_PUT);
                EXPECT_TRUE(pixelsOf(320, 310, 420, 440) == deck);
                EXPECT_EQ(getpixel(319, 310), 5);
                EXPECT_EQ(getpixel(421, 440), 5);
                EXPECT_EQ(getpixel(320, 441), 5);
            },
            "card back")});
        EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
        // Compares addresses, not contents. The first run only records the buffer; the second
        // shows that it survives both resetProgramState and a new start of the program.
        if (run == 0) firstBuffer = cardBackImage;
        EXPECT_EQ(cardBackImage, firstBuffer) << "a later run keeps the one buffer";
    }
}

}  // namespace
