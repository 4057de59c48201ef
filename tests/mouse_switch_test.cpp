// The mouse switch of the title screen as a player uses it: a click made before the switch
// chooses nothing afterwards, and keys typed while the mouse is on do nothing afterwards.
#include <gtest/gtest.h>

#include "program_state.h"
#include "shell/shell.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// The menu item whose button face is yellow, or -1 when not exactly one is.
int litItem() {
    int lit = -1, count = 0;
    for (int k = 0; k < 6; ++k)
        if (screenPixels[287 + 30 * k][134] == 14) lit = k, ++count;
    return count == 1 ? lit : -1;
}

// At the next wait of the given kind: the title shows with item 1 ("Hiiri") lit and the mouse
// in the given state.
hl::Step expectTitle(hl::Wait wait, int mouse, const char* label) {
    return hl::check(
        [mouse] {
            EXPECT_EQ(litItem(), 1);
            EXPECT_EQ(menuChoice, mouse ? 6 : 1);  // a mouse pick starts from "no item"
            EXPECT_EQ(mouseEnabled, mouse);
        },
        wait, label);
}

class MouseSwitch : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
};

TEST_F(MouseSwitch, AClickBeforeTheSwitchChoosesNothingAndAClickAfterItCountsOnce) {
    hl::start({}, concat({
                      {expectTitle(hl::Wait::Key, 0, "keys drive the menu")},
                      hl::click(134, 288),  // on "Aloita peli", ignored while the keys drive the menu
                      {hl::idle(300), hl::key(13)},  // Enter on "Hiiri": mouse on
                      {hl::idle(50), expectTitle(hl::Wait::Mouse, 1, "the old click chose nothing")},
                      hl::click(134, 318),  // on "Hiiri": mouse off again
                      {expectTitle(hl::Wait::Key, 0, "the new click switched the mouse off")},
                  }));
    auto outcome = hl::run([] { runProgram(); });
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

TEST_F(MouseSwitch, KeysTypedWithTheMouseOnAreDroppedWhenTheKeysTakeOver) {
    hl::start({}, concat({
                      {hl::key(13)},  // mouse on
                      {hl::idle(50), expectTitle(hl::Wait::Mouse, 1, "mouse on")},
                      hl::type("   \r"),  // would light item 4 and choose it
                      {hl::idle(300)},
                      hl::click(134, 318),  // mouse off
                      {expectTitle(hl::Wait::Key, 0, "the typed keys did nothing")},
                      {hl::key(' ')},
                      {hl::check([] { EXPECT_EQ(litItem(), 2); }, hl::Wait::Key, "new keys act")},
                  }));
    auto outcome = hl::run([] { runProgram(); });
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

// Keys typed in the same moment as the click that switches the mouse off were typed while the
// mouse was on, however young they are when the keys take over.
TEST_F(MouseSwitch, KeysTypedWithTheSwitchingClickDoNothingAfterIt) {
    hl::start({}, concat({
                      {hl::key(13), expectTitle(hl::Wait::Mouse, 1, "mouse on")},
                      hl::type("   \r"),    // would light item 4 and choose it
                      hl::click(134, 318),  // on "Hiiri", in the same poll as the keys: mouse off
                      {expectTitle(hl::Wait::Key, 0, "the keys typed with the click did nothing")},
                      {hl::key(' ')},
                      {hl::check([] { EXPECT_EQ(litItem(), 2); }, hl::Wait::Key, "new keys act")},
                  }));
    auto outcome = hl::run([] { runProgram(); });
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

}  // namespace
