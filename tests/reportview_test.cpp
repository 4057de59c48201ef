// The report screens of F3 and F4 on the headless host: what they show, and the game's
// screen, palette and drawing state given back exactly after a key or a click.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bitmap_text.h"
#include "game/cards.h"
#include "game/game.h"
#include "history/history.h"
#include "history_file.h"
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
            startWithTheMouse();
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
            if (pointerShown) showMouse();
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
    bool pointerShown = false;  // the pointer up when the screen opens, as with the mouse on
};

// True when the chart line of the deal is the one that shows on the yellow bar, blue on yellow.
bool markedLineShows(std::int16_t stake, const std::int16_t* codes) {
    int line = chartLineOfDeal(codes, stake, bestHoldOdds(codes, stake)).line;
    std::string text = std::to_string(line + 1) + ". " + handKind(builtChart(stake)[line]).name;
    int rows = 0;
    for (int y = 42; y < 440; ++y) rows += textReads(8, y, cp437Text(text.c_str()).c_str(), 1, 14);
    return rows == 1;
}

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
                bool shown = false, markedReads = !dealing;
                hl::Script script = {hl::check(
                    [&] {
                        shown = paletteValues[0] == 7;
                        if (choosingHolds) markedReads = markedLineShows(bet, dealt);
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
                EXPECT_TRUE(markedReads) << "the deal's chart line on the yellow bar";
                expectSameState(before, after);
            }
        }
    }
}

// What printStats prints, in code page 437.
std::string printoutOf(const HistoryStats& stats, const std::string& where) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    printStats(out, stats, where);
    std::fclose(out);
    std::string all = cp437Text(std::string(text, size).c_str());
    std::free(text);
    return all;
}

// The printout's lines after its title, blank lines left out; of a line too long for one
// screen line, the screen's first line begins with its first 40 letters.
std::vector<std::string> printedLines(const std::string& printout) {
    std::vector<std::string> lines;
    for (std::size_t start = printout.find('\n') + 1, end;
         (end = printout.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = printout.substr(start, end - start);
        if (!line.empty()) lines.push_back(line.size() > 78 ? line.substr(0, 40) : line);
    }
    return lines;
}

// The next of the expected lines that the screen shows at the text's rows, in any of the
// report's inks; the count of lines read so far grows with each found.
void readScreenLines(const std::vector<std::string>& expected, std::size_t& found) {
    for (int y = 42; y < 440 && found < expected.size(); y += 14)
        for (int ink : {4, 8, 1})
            if (textReads(8, y, expected[found].c_str(), ink, 0)) {
                ++found;
                break;
            }
}

struct HistoryCase {
    const char* name;
    std::function<void()> write;  // the folder's historia.csv, or none
    const char* line;             // what the printout says of it
    int screens;
};

TEST_F(ReportView, TheStatisticsScreensShowThePrintoutsFiguresAndGiveTheScreenBack) {
    const std::vector<HistoryCase> cases = {
        {"no file", [] {}, "historia.csv (ei viel\x84", 1},
        {"an empty file", [] { std::fclose(std::fopen(historyFileName, "w")); }, "K\x84si\x84: 0", 1},
        {"damaged lines", [] { writeHistoryFile(historyFileName, 60, 7, "roskaa;1;2\n"); },
         "Ohitettuja virheellisi\x84 rivej\x84: 6", 2},
        {"many hands", [] { writeHistoryFile(historyFileName, 400, 8); }, "K\x84si\x84: 400", 2},
    };
    for (const HistoryCase& c : cases) {
        for (bool byClick : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (byClick ? ", clicks" : ", keys"));
            resetProgramState();
            std::remove(historyFileName);
            c.write();
            HistoryStats stats;
            std::string where;
            ASSERT_TRUE(readHistoryFile(stats, where));
            std::string printout = printoutOf(stats, where);
            EXPECT_NE(printout.find(c.line), std::string::npos) << "the case is what it says";
            std::vector<std::string> expected = printedLines(printout);
            std::size_t found = 0;
            int screens = 0;
            hl::Script script;
            for (int i = 0; i < c.screens; ++i) {
                if (i > 0) script.push_back(hl::idle(20));  // the key read, the next screen up
                script.push_back(hl::check([&, i] {
                    ++screens;
                    readScreenLines(expected, found);
                    look(std::string("stats-") + c.name + "-" + std::to_string(i + 1));
                }));
                for (const hl::Step& s : byClick ? hl::click(320, 240) : std::vector<hl::Step>{hl::key(' ')})
                    script.push_back(s);
            }
            script.push_back(hl::idle(50));
            ScreenState before, after;
            hl::Outcome o = onGameScreen(
                3, false,
                [&] {
                    before = stateNow();
                    showStatisticsScreen();
                    after = stateNow();
                    EXPECT_EQ(kbhit(), 0);
                },
                script);
            EXPECT_EQ(o.kind, hl::Outcome::Returned) << o.message;
            EXPECT_EQ(screens, c.screens);
            EXPECT_EQ(found, expected.size())
                << "missing: " << (found < expected.size() ? expected[found] : "");
            expectSameState(before, after);
        }
    }
}

// Through the game's own loop with keys: F4 before a deal and F3 in hold selection show their
// screens, and the closing key leaves the table as it was, in the same wait.
TEST_F(ReportView, TheGameOpensTheScreensByFKeysAndGoesOnWhereItWas) {
    writeHistoryFile(historyFileName, 30, 9);  // two screens of statistics
    std::vector<std::uint8_t> table;
    std::vector<std::string> seen;
    auto keep = [&] {
        table = pixelsOf(0, 0, 639, 479);
        look("game-before");
    };
    auto note = [&](const char* what) {
        return hl::check([&, what] {
            if (paletteValues[0] == 7) seen.push_back(what);
        });
    };
    auto same = [&](const char* what) {
        return hl::check([&, what] {
            look(std::string("game-after-") + what);
            EXPECT_TRUE(pixelsOf(0, 0, 639, 479) == table) << what;
        });
    };
    hl::Script script = hl::concat({{hl::check(keep)},
                                    hl::extendedKey(62),
                                    {note("F4"), hl::key('x'), hl::key('x'), hl::idle(50), same("F4")},
                                    {hl::key(' '), hl::idle(3000), hl::check(keep)},
                                    hl::extendedKey(61),
                                    {note("F3"), hl::key('x'), hl::idle(50), same("F3")}});
    hl::start({}, script);
    hl::Outcome o = hl::run([] {
        startAsTheProgramDoes();
        playGame(0);
    });
    EXPECT_EQ(o.kind, hl::Outcome::ScriptEnded) << o.message;
    EXPECT_EQ(seen, (std::vector<std::string>{"F4", "F3"}));
}

}  // namespace
