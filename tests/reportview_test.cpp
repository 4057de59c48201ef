// The report screens of F3 and F4 on the headless host: what they show, and the game's
// screen, palette and drawing state given back exactly after a key or a click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/game.h"
#include "history/history.h"
#include "odds/besthold.h"
#include "odds/strategy.h"
#include "program_state.h"
#include "report/stats.h"
#include "report/strategyreport.h"
#include "reportview/reportview.h"
#include "scratch_folder.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// Everything a report screen must give back.
struct ScreenState {
    std::vector<std::uint8_t> pixels;
    palettetype palette;
    int color, counter;
    fillsettingstype fill;
    linesettingstype lines;
    textsettingstype text;
    int x, y;
};

ScreenState stateNow() {
    ScreenState s{pixelsOf(0, 0, 639, 479), {}, getcolor(), mouseCursorCounter(), {}, {}, {}, getx(), gety()};
    getpalette(&s.palette);
    getfillsettings(&s.fill);
    getlinesettings(&s.lines);
    gettextsettings(&s.text);
    return s;
}

void expectSameState(const ScreenState& a, const ScreenState& b) {
    EXPECT_TRUE(a.pixels == b.pixels) << "the picture";
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.palette.colors[i], b.palette.colors[i]) << "palette entry " << i;
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.counter, b.counter) << "the pointer's counter";
    EXPECT_EQ(a.fill.color, b.fill.color);
    EXPECT_EQ(a.lines.linestyle, b.lines.linestyle);
    EXPECT_EQ(a.lines.thickness, b.lines.thickness);
    EXPECT_EQ(a.text.font, b.text.font);
    EXPECT_EQ(a.text.charsize, b.text.charsize);
    EXPECT_EQ(a.text.horiz, b.text.horiz);
    EXPECT_EQ(a.text.vert, b.text.vert);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
}

// Writes the picture for a person to look at when KK_LOOK names a folder.
void look(const std::string& name) {
    if (const char* dir = std::getenv("KK_LOOK")) hl::writePng(std::string(dir) + "/" + name + ".png");
}

class ReportView : public ::testing::Test {
protected:
    ScratchFolder scratch{"reportview"};
    void SetUp() override { resetProgramState(); }

    // The game screen at a stake with a first deal in hold selection (dealing) or before it,
    // an odd drawing state and palette, then body.
    hl::Outcome onGameScreen(int stake, bool dealing, const std::function<void()>& body, hl::Script script) {
        hl::start({}, std::move(script));
        return hl::run([=, this] {
            startGraphics();
            mouseDriverButtons = resetMouse();
            drawTitleScreen();
            keepCardBack();
            startGame(0);
            bet = static_cast<std::int16_t>(stake);
            if (dealing) deal();
            setpalette(2, 82);  // the deal button lit
            setpalette(5, 0);
            setcolor(13);
            setfillstyle(SOLID_FILL, 6);
            setlinestyle(DOTTED_LINE, 1, THICK_WIDTH);
            settextstyle(SMALL_FONT, HORIZ_DIR, 5);
            settextjustify(CENTER_TEXT, TOP_TEXT);
            moveto(123, 234);
            body();
        });
    }

    void deal() {
        chargeBet();
        clearHand();
        dealCards(1);
        for (int i = 0; i < 5; ++i) discards[i] = hand[i], hand[i] = 0;
        std::copy(discards, discards + 5, dealt);
        choosingHolds = true;
    }

    std::int16_t dealt[5] = {};
};

struct Closing {
    const char* name;
    hl::Script input;
};

TEST_F(ReportView, TheStrategyScreenGivesBackTheScreenExactlyAfterAKeyOrAClick) {
    const std::vector<Closing> closings = {
        {"a key", {hl::key('x')}},
        {"an F-key", hl::extendedKey(61)},
        {"a left click", hl::click(300, 200)},
        {"a right click", hl::click(300, 200, 2)},
    };
    for (int stake : {1, 3}) {
        for (bool dealing : {false, true}) {
            for (const Closing& closing : closings) {
                SCOPED_TRACE(testing::Message()
                             << "stake " << stake << (dealing ? ", dealt, " : ", ") << closing.name);
                resetProgramState();
                ScreenState before, after;
                bool shown = false;
                hl::Script script = {hl::check(
                    [&] {
                        shown = paletteValues[0] == 7;
                        look(std::string("strategy") + std::to_string(stake) + (dealing ? "dealt" : ""));
                    },
                    hl::Wait::Any)};
                for (const hl::Step& s : closing.input) script.push_back(s);
                script.push_back(hl::idle(50));  // for the looks after the screen
                hl::Outcome o = onGameScreen(
                    stake, dealing,
                    [&] {
                        before = stateNow();
                        showStrategyScreen(bet, choosingHolds ? dealt : nullptr);
                        after = stateNow();
                        EXPECT_EQ(kbhit(), 0) << "the closing key was read";
                        std::int16_t x, y, buttons;
                        readMouse(&x, &y, &buttons);
                        EXPECT_EQ(buttons, 0) << "the closing click was taken";
                    },
                    script);
                EXPECT_EQ(o.kind, hl::Outcome::Returned) << o.message;
                EXPECT_TRUE(shown);
                expectSameState(before, after);
            }
        }
    }
}

}  // namespace
