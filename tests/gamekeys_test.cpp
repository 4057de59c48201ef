// The game's own keys from the game's waits and the title screen: F3 and F4 open their screens
// with either input mode, the picture comes back pixel for pixel, and the wait goes on.
#include <gtest/gtest.h>

#include <fstream>

#include "game/cards.h"
#include "game/game.h"
#include "program_state.h"
#include "scratch_folder.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// One pass of the first test: which key is pressed, at which of the game's two waits, and with
// which input mode.
struct KeyCase {
    const char* name;
    int scanCode;
    bool holdSelection;  // else the wait before a deal
    // 0 or 1: copied into mouseEnabled, and also picks the kind of wait the script's checks attach
    // to.
    int mouse;
};

// clang-format off
constexpr KeyCase keyCases[] = {
    {"F3 before a deal, keys",        61, false, 0},
    {"F3 before a deal, mouse",       61, false, 1},
    {"F3 in hold selection, keys",    61, true,  0},
    {"F3 in hold selection, mouse",   61, true,  1},
    {"F4 before a deal, keys",        62, false, 0},
    {"F4 before a deal, mouse",       62, false, 1},
};
// clang-format on

TEST(GameKeys, F3AndF4OpenTheirScreensAndGiveTheTableBack) {
    ScratchFolder folder("gamekeys");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first game runs.
    std::ofstream("historia.csv") << "aika;panos\n";  // a history with nothing in it
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        mouseEnabled = static_cast<std::int16_t>(c.mouse);
        hl::Wait wait = c.mouse ? hl::Wait::Mouse : hl::Wait::Poll;
        std::vector<std::uint8_t> before;
        bool opened = false;
        // The steps capture before and opened by reference, so both must outlive hl::run below.
        // The first check takes the picture before the key is pressed; the second accepts any
        // wait, since the opened screen need not wait the way the table does.
        hl::Script script =
            concat({{hl::check([&] { before = pixelsOf(0, 0, 639, 479); }, wait)},
                    hl::extendedKey(c.scanCode),
                    {hl::check([&] { opened = paletteValues[0] == 7; }, hl::Wait::Any)},
                    {hl::key('x'), hl::idle(50)},
                    {hl::check([&] { EXPECT_EQ(pixelsOf(0, 0, 639, 479), before); }, wait, "back")}});
        // The wait goes on: a deal, or a held card and the draw.
        if (c.holdSelection)
            script = concat({script,
                             c.mouse ? hl::click(80, 415) : std::vector<hl::Step>{hl::key('1')},
                             {hl::idle(400)}});
        // With the mouse, (580, 458) falls in button 11, x 543 to 618 and y 442 to 474, just as
        // (80, 415) above falls in button 1.
        script = concat(
            {script, c.mouse ? hl::click(580, 458) : std::vector<hl::Step>{hl::key(' ')}, {hl::idle(500)}});
        hl::start({}, script);
        auto outcome = hl::run([&] {
            startWithTheMouse();
            startGame(0);
            // This return leaves only the lambda, so the run still counts as Returned.
            if (!c.holdSelection) {
                EXPECT_EQ(waitForDeal(), 1);
                return;
            }
            // The deal is made directly, without waitForDeal, so that wait cannot use up the
            // script's first check.
            chargeBet();
            dealCards(1);
            // The comma keeps the order: each card is saved in discards before its place in hand
            // is cleared. The single hold from the script then makes heldCount 1.
            for (int i = 0; i < 5; ++i) discards[i] = hand[i], hand[i] = 0;
            chooseHolds();
            EXPECT_EQ(heldCount, 1);
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        // Needed beside the pixel comparison, which could also pass if the key had opened nothing.
        EXPECT_TRUE(opened) << "the grey screen of the report";
    }
}

TEST(GameKeys, F4OnTheTitleShowsTheStatisticsAndTheMenuGoesOn) {
    ScratchFolder folder("gamekeys-title");
    for (int mouse : {0, 1}) {
        SCOPED_TRACE(mouse ? "mouse" : "keys");
        resetProgramState();
        std::vector<std::uint8_t> before;
        bool opened = false;
        // The keyboard menu is met at Wait::Key, unlike the table's waits above, which are met at
        // Wait::Poll.
        hl::Wait wait = mouse ? hl::Wait::Mouse : hl::Wait::Key;
        hl::Script script =
            concat({{hl::check([&] { before = pixelsOf(0, 0, 639, 479); }, wait)},
                    hl::extendedKey(62),
                    {hl::check([&] { opened = paletteValues[0] == 7; }, hl::Wait::Any)},
                    {hl::key('x'), hl::idle(50)},
                    {hl::check([&] { EXPECT_EQ(pixelsOf(0, 0, 639, 479), before); }, wait, "back")},
                    mouse ? hl::click(130, 289 + 30 * 5) : std::vector<hl::Step>{hl::key(13)}});
        hl::start({}, script);
        // No menu item has this number, so a choice that was never made cannot pass for one.
        std::int16_t chosen = -1;
        auto outcome = hl::run([&] {
            startGraphics();
            mouseDriverButtons = resetMouse();
            mouseEnabled = static_cast<std::int16_t>(mouse);
            drawTitleScreen();
            keepCardBack();
            chosen = chooseMenuItem();
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_TRUE(opened);
        // The click at y = 289 + 30 * 5 = 439 lands on item 5, the rows being 30 pixels apart;
        // Enter takes item 1, which is lit from the start.
        EXPECT_EQ(chosen, mouse ? 5 : 1) << "the menu picks as before";
    }
}

}  // namespace
