// Training mode on the headless table: the panel that stops a costly hold, its three ways on,
// the F-keys and the right button with the mouse on, the setting's file and the summary.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/cards.h"
#include "game/evaluate.h"
#include "game/game.h"
#include "history/history.h"
#include "odds/besthold.h"
#include "program_state.h"
#include "report/oddsreport.h"
#include "report/stats.h"
#include "scratch_folder.h"
#include "training/panel.h"
#include "training/training.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// Plays real hands on a simulated screen and compares hold selection, the panel, the setting's
// file and the summary with figures worked out from the cards dealt. A test hands inHoldSelection
// a script of input and checks, which runs while the game waits for input. Since the cards are
// known only after the deal, scripts often begin with a check that reads dealt, picks a key and
// appends the remaining steps. Globals such as hand, bet and trainingMode carry the state, so a
// test that loops over cases resets them itself.
class Training : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }

    // The first deal of a hand at the stake, on a fresh game screen, ready for hold selection.
    hl::Outcome inHoldSelection(int stake, const std::function<void()>& body, hl::Script script) {
        // The script has to be queued before run, because the body meets its first wait for input
        // inside run.
        hl::start({}, std::move(script));
        return hl::run([&] {
            startWithTheMouse();
            startGame(0);
            // The stake is set before chargeBet and the deal. Afterwards the cards move from hand
            // to discards, so all five positions in hand are zero and nothing is held when the
            // body starts.
            bet = static_cast<std::int16_t>(stake);
            chargeBet();
            clearHand();
            dealCards(1);
            for (int i = 0; i < 5; ++i) discards[i] = hand[i], hand[i] = 0;
            std::copy(discards, discards + 5, dealt);
            body();
        });
    }

    // The five codes of the first deal, still readable by script steps and checks after holds have
    // changed hand and discards.
    std::int16_t dealt[5] = {};
};

// Bit i is set when position i + 1 is held: holding the first and third cards gives 1 + 4 = 5. It
// is meaningful only between the first deal and the draw, while a card that is not held leaves a
// zero in hand.
int heldMask() {
    int mask = 0;
    for (int i = 0; i < 5; ++i) mask |= (hand[i] != 0) << i;
    return mask;
}

// True when holding mask is worth less than the best hold by more than 0.00005 a mark.
bool costly(const std::int16_t* codes, int stake, unsigned mask) {
    // The two averages, paySum / draws, are compared by cross-multiplying, so no division rounds a
    // small difference away. For 3 over 2 draws against 1 over 1, the left side is (3 * 1 - 1 * 2)
    // * 20000 = 20000 and the right side 2, so the hold is costly. A gap of exactly 1/20000 is
    // not.
    DealOdds odds = bestHoldOdds(codes, static_cast<std::int16_t>(stake));
    const HoldOutcome &b = odds.holds[odds.best], &c = odds.holds[mask];
    return (b.paySum * c.draws - c.paySum * b.draws) * 20000 > b.draws * c.draws;
}

// A single card whose hold is costly, as the key that holds it.
int costlyKey(const std::int16_t* codes, int stake) {
    // The leftmost costly card wins: position 0 is tried as mask 1 and gives the key '1', position
    // 2 as mask 4 and gives '3'.
    for (int p = 0; p < 5; ++p)
        if (costly(codes, stake, 1u << p)) return '1' + p;
    // Zero means that no single card is costly. The panel test asserts against it, and the summary
    // test falls back to the best hold.
    return 0;
}

// The pixels of a whole screen's snapshot where the panel and its shadow go.
std::vector<std::uint8_t> underPanel(const std::vector<std::uint8_t>& screen) {
    // The snapshot must be the whole screen, row by row and 640 wide, so pixel (5, 2) is at 2 *
    // 640 + 5 = 1285. The extra 10 pixels to the right and below take in the shadow.
    std::vector<std::uint8_t> out;
    for (int y = panelFrame.top; y <= panelFrame.bottom + 10; ++y)
        for (int x = panelFrame.left; x <= panelFrame.right + 10; ++x) out.push_back(screen[y * 640 + x]);
    return out;
}

// One pixel just inside the frame's top left corner stands for the whole panel, so this holds only
// while the table has another colour there.
bool panelShown() { return screenPixels[panelFrame.top + 1][panelFrame.left + 1] == 4; }

// The middle of panel button i.
std::vector<hl::Step> clickPanel(int i) {
    // Buttons are numbered as the table of ways uses them: 0 draws as held, 1 takes the best hold,
    // 2 goes back.
    const PanelBox& b = panelButtons[i].box;
    return hl::click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

// One answer to the panel and what must follow. At most one of the two flags is set; with both
// false the player is back with the costly hold untouched.
struct WayOn {
    const char* name;
    std::vector<hl::Step> input;  // given while the panel shows
    bool drawn;                   // chooseHolds returns with the costly hold
    bool bestHeld;                // back in hold selection with the best hold held
};

TEST_F(Training, ACostlyHoldStopsAtThePanelAndEachWayOnDoesWhatItSays) {
    const std::vector<WayOn> ways = {
        {"Space draws as held", {hl::key(' ')}, true, false},
        {"Enter draws as held", {hl::key(13)}, true, false},
        {"a click on its button draws as held", clickPanel(0), true, false},
        {"F1 takes the best hold", hl::extendedKey(59), false, true},
        {"a click on Paras takes the best hold", clickPanel(1), false, true},
        {"Esc goes back unchanged", {hl::key(27)}, false, false},
        {"a click on Takaisin goes back unchanged", clickPanel(2), false, false},
    };
    for (int stake : {1, 4}) {
        for (const WayOn& way : ways) {
            SCOPED_TRACE(testing::Message() << "stake " << stake << ": " << way.name);
            // SetUp runs once for the whole test, so each pass has to clear what the previous hand
            // left behind.
            resetProgramState();
            trainingMode = true;
            // The script's steps fill these by reference while the game runs, and the checks after
            // the run read them again.
            int key = 0, best = 0, panels = 0;
            std::vector<std::uint8_t> before;
            auto atPanel = [&] {
                // The count shows afterwards how often the panel stopped the draw. The mask must
                // still be the one costly card, so key '3' expects 1 << 2 = 4.
                ++panels;
                // With KK_LOOK set in the environment, a picture is also written for looking at by
                // eye; the checks are the same either way.
                if (std::getenv("KK_LOOK")) hl::writePng("/tmp/panel" + std::to_string(stake) + ".png");
                EXPECT_TRUE(panelShown());
                EXPECT_EQ(heldMask(), 1 << (key - '1')) << "nothing drawn yet";
            };
            auto backInHoldSelection = [&] {
                EXPECT_FALSE(panelShown());
                // The whole screen can be compared only when going back unchanged; taking the best
                // hold changes which cards are held.
                if (way.bestHeld) EXPECT_EQ(heldMask(), best);
                else EXPECT_EQ(pixelsOf(0, 0, 639, 479), before) << "the table as it was";
            };
            hl::Script script = {hl::check(
                [&] {
                    // This has to run inside the game, after the deal. If the assertion fails it
                    // leaves only this lambda, so no further input is appended.
                    key = costlyKey(dealt, stake);
                    ASSERT_NE(key, 0) << "the deal has a costly single card";
                    best = bestHoldOdds(dealt, bet).best;
                    // The snapshot is taken after the costly card is held and before Space asks
                    // for the draw, so it shows the table exactly as the panel finds it.
                    hl::append({hl::key(key),
                                hl::check([&] { before = pixelsOf(0, 0, 639, 479); }, hl::Wait::Poll),
                                hl::key(' '), hl::check(atPanel, hl::Wait::Mouse, "the panel")});
                    hl::append(way.input);
                    // A way that draws ends chooseHolds, so no more input is queued. The others
                    // need another Space to draw.
                    if (way.drawn) return;
                    hl::append({hl::check(backInHoldSelection, hl::Wait::Poll, "back"), hl::key(' ')});
                    // Back unchanged, the same hold stops again; the second time it is drawn.
                    if (!way.bestHeld) hl::append({hl::check(atPanel, hl::Wait::Mouse), hl::key(' ')});
                },
                hl::Wait::Poll)};
            auto outcome = inHoldSelection(
                stake, [&] { chooseHolds(); }, script);
            ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
            // Going back unchanged meets the panel twice, because the same costly hold is offered
            // again; the other ways meet it once.
            EXPECT_EQ(panels, way.drawn || way.bestHeld ? 1 : 2);
            // chooseHolds returns before the new cards are dealt, so the zeros in hand still show
            // which cards were given up.
            int drawn = way.bestHeld ? best : 1 << (key - '1');
            EXPECT_EQ(heldMask(), drawn);
            EXPECT_EQ(dealtHand().held, drawn) << "the history records the hold finally drawn";
            // Only the patch under the panel and its shadow is compared, since the best hold may
            // alter the table elsewhere.
            EXPECT_TRUE(underPanel(before) == underPanel(pixelsOf(0, 0, 639, 479)))
                << "the panel left no trace";
        }
    }
}

TEST_F(Training, TheBestHoldOrTrainingOffDrawsWithNoPanel) {
    struct Case {
        const char* name;
        bool training;
        bool holdBest;  // F1 first, else the costly single card
    };
    // Each case takes away one of the two things the panel needs: a costly hold, or training being
    // on.
    for (const Case& c : {Case{"training on, the best hold", true, true},
                          Case{"training off, a costly hold", false, false}}) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        trainingMode = c.training;
        // The script has no answer to a panel. If one appeared, the game would wait with no input
        // left and the outcome would not be Returned.
        hl::Script script = {hl::check(
            [&] {
                if (c.holdBest) hl::append(hl::extendedKey(59));
                else hl::append(hl::key(costlyKey(dealt, 4)));
                hl::append(hl::key(' '));
            },
            hl::Wait::Poll)};
        auto outcome = inHoldSelection(
            4, [&] { chooseHolds(); }, script);
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned)
            << outcome.message << ": the draw waited for something";
    }
}

TEST_F(Training, WithTheMouseOnFKeysAndTheRightButtonActAndOtherKeysDoNothing) {
    // Set after SetUp's reset and before inHoldSelection calls startWithTheMouse.
    mouseEnabled = 1;
    int best = 0;
    bool switched = false;
    // The best hold is worked out in the first step, when dealt has been filled. The digit is
    // tried both before and after the right button, so it is seen neither to add a hold to an
    // empty hand nor to change an existing one.
    hl::Script script = {
        hl::check([&] { best = bestHoldOdds(dealt, bet).best; }, hl::Wait::Mouse),
        hl::key('1'),  // typed while the mouse drives the game: nothing
        hl::idle(50),
        hl::check([&] { EXPECT_EQ(heldMask(), 0); }, hl::Wait::Mouse, "a typed digit held nothing"),
        hl::mousePress(2),
        hl::mouseRelease(2),
        hl::check([&] { EXPECT_EQ(heldMask(), best); }, hl::Wait::Mouse,
                  "the right button holds the best hold"),
        hl::key('1'),
        hl::check([&] { EXPECT_EQ(heldMask(), best); }, hl::Wait::Mouse, "the digit still does nothing"),
    };
    // F2 is pressed twice, so the draw is made with training off again. The step between stores
    // the mode in switched instead of testing it there, so the check after the run also fails if
    // that step was never reached.
    script =
        concat({script,
                hl::extendedKey(60),
                {hl::check([&] { switched = trainingMode; }, hl::Wait::Mouse, "F2 switched training on")},
                hl::extendedKey(60),
                {hl::idle(50)},
                hl::click(580, 458),
                {hl::idle(1000)}});
    // F2 saves the setting, so the folder must be in place before the run.
    ScratchFolder folder("training-mouse");
    auto outcome = inHoldSelection(
        2, [&] { chooseHolds(); }, script);
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_TRUE(switched);
    EXPECT_FALSE(trainingMode) << "and F2 again off";
    EXPECT_EQ(heldMask(), best);
}

// Binary mode keeps the \r\n endings for an exact comparison. A file that cannot be opened reads
// as an empty string.
std::string fileText(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(Training, TheSettingIsKeptBesidePokerDatAndABadFileMeansOff) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file
        bool on;
        bool told;  // a line on stderr
    };
    // clang-format off
    const Case cases[] = {
        {"no file yet",         nullptr,               false, false},
        {"on",                  "harjoittelu 1\r\n",   true,  false},
        {"off",                 "harjoittelu 0\r\n",   false, false},
        {"damaged",             "harjoittelu 7\r\n",   false, true},
        {"another file's text", "\x01\x02garbage",     false, true},
        {"a line too many",     "harjoittelu 1\r\nx\r\n", false, true},
        {"empty",               "",                    false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder("training-setting");
        // A null pointer creates no file, while "" creates an empty one; the first is silent and
        // the second is reported.
        if (c.contents) std::ofstream(trainingFileName, std::ios::binary) << c.contents;
        // Starting from the opposite value makes loading set the mode itself, also when the answer
        // is off.
        trainingMode = !c.on;
        testing::internal::CaptureStderr();
        loadTrainingSetting();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(trainingMode, c.on);
        EXPECT_EQ(err.empty(), !c.told) << err;
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1);
    }
}

TEST_F(Training, F2RemembersTheChoiceAndSaysOnceWhenItCannot) {
    ScratchFolder folder("training-switch");
    // The program state is not reset between calls, so the mode and the memory of having shown the
    // notice carry over from one run to the next.
    auto run = [&](hl::Script script) {
        hl::start({}, std::move(script));
        return hl::run([&] {
            startAsTheProgramDoes();
            startGame(0);
            switchTraining();
        });
    };
    ASSERT_EQ(run({}).kind, hl::Outcome::Returned);
    EXPECT_TRUE(trainingMode);
    EXPECT_EQ(fileText(trainingFileName), "harjoittelu 1\r\n");
    // screenPixels is indexed row first, so this is x 141, y 60.
    EXPECT_EQ(screenPixels[60][141], 14) << "the mark is on the table";
    if (std::getenv("KK_LOOK")) hl::writePng("/tmp/mark.png");
    // Cleared so that only the file can turn it on again.
    trainingMode = false;
    loadTrainingSetting();
    EXPECT_TRUE(trainingMode) << "read back at the next start";

    // A file that cannot be replaced (a folder in its way stops root too): training still
    // switches for this run.
    std::filesystem::remove(trainingFileName);
    std::filesystem::create_directory(trainingFileName);
    // The two passes must come in this order: the first failure uses up the notice and the second
    // has to stay silent. The mode goes from on to off to on, which is why it is on after the
    // loop.
    for (bool expectTold : {true, false}) {
        SCOPED_TRACE(expectTold ? "the first failure" : "the second");
        testing::internal::CaptureStderr();
        ASSERT_EQ(run({}).kind, hl::Outcome::Returned);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(!err.empty(), expectTold) << err;
        EXPECT_TRUE(std::filesystem::is_directory(trainingFileName)) << "what stood there stays";
        EXPECT_EQ(screenPixels[61][137], expectTold ? 12 : 3) << "the notice beside the mark, once";
    }
    EXPECT_TRUE(trainingMode) << "switched twice more in this run";
    testing::internal::CaptureStderr();
    // The folder still stands in the file's place, so loading must turn off the mode that the last
    // switch left on.
    loadTrainingSetting();
    EXPECT_FALSE(trainingMode);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << "an unreadable setting is told";
}

// What a stdio printer wrote, read back.
std::string printed(const std::function<void(std::FILE*)>& print) {
    std::FILE* f = std::tmpfile();
    print(f);
    // The stream goes from writing to reading, which needs a repositioning in between; it also
    // puts the reading at the start.
    std::rewind(f);
    std::string text;
    // c is an int so that EOF stays distinct from a byte of 0xFF.
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

std::string utf8Of(const std::string& cp437) {
    // Only the bytes 0x84 and 0x94 are converted, so "K\x84si\x84" becomes "Käsiä". Other bytes
    // pass unchanged, and a text with further code page letters would need them added here.
    std::string text;
    for (unsigned char c : cp437)
        text += c == 0x84 ? "\u00e4" : c == 0x94 ? "\u00f6" : std::string(1, static_cast<char>(c));
    return text;
}

TEST_F(Training, TheSummarysFiguresAreThoseOfStatsOverTheSameHistoryLines) {
    std::string lines;  // the history the hands would write
    std::vector<std::string> summary;
    hl::start({}, {});
    auto outcome = hl::run([&] {
        startAsTheProgramDoes();
        startGame(0);
        beginTrainingGame();
        int n = 0;
        // Seven stakes make the seven hands that the statistics and the summary must both count.
        for (int stake : {1, 4, 2, 5, 3, 4, 1}) {
            bet = static_cast<std::int16_t>(stake);
            clearHand();
            dealCards(1);
            for (int i = 0; i < 5; ++i) discards[i] = hand[i], hand[i] = 0;
            std::int16_t dealt[5];
            std::copy(discards, discards + 5, dealt);
            int key = costlyKey(dealt, stake);
            // Hands 1, 4 and 7 (n = 0, 3, 6) take the best hold, and the others a costly single
            // card where there is one, so both kinds reach the figures.
            unsigned hold = n++ % 3 == 0 || key == 0 ? bestHoldOdds(dealt, bet).best : 1u << (key - '1');
            for (int p = 0; p < 5; ++p)
                if (hold & (1u << p)) toggleHold(static_cast<std::int16_t>(p + 1));
            // The record is taken while the holds can still be read from the first deal, and
            // completed after the draw. The same finished record then goes to the history line and
            // to the summary, so any difference comes from the adding up.
            HandRecord record = dealtHand();
            dealCards(2);
            noteFinalHand(record, evaluateHand());
            record.collected = record.win;
            addExpectedPays(record);
            lines += historyLine(record, platform::time(nullptr));
            noteTrainingHand(record);
        }
        // Copied before the summary is shown, because showing it forgets the game's hands.
        summary = trainingSummaryLines();
        hl::append({hl::check(
                        [] {
                            if (std::getenv("KK_LOOK")) hl::writePng("/tmp/summary.png");
                        },
                        hl::Wait::Mouse),
                    hl::key(' ')});
        showTrainingSummary();
        EXPECT_LT(kbpeek(), 0) << "the key that ends the summary is used up";
        EXPECT_TRUE(trainingSummaryLines().size() < summary.size()) << "and the game's hands are forgotten";
    });
    ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    std::FILE* in = std::tmpfile();
    std::fputs(lines.c_str(), in);
    std::rewind(in);
    HistoryStats stats;
    readHistory(in, stats);
    std::fclose(in);
    ASSERT_EQ(stats.hands, 7);
    std::string report = printed([&](std::FILE* out) { printStats(out, stats, "x"); });
    ASSERT_FALSE(summary.empty());
    // The summary's figure lines as --stats prints them; a costly hold's two lines as one.
    std::vector<std::string> figures = {utf8Of(summary[2]), utf8Of(summary[6]), utf8Of(summary[7])};
    for (std::size_t i = 10; i + 1 < summary.size(); i += 2)
        figures.push_back(utf8Of(summary[i]) + ";" + utf8Of(summary[i + 1]).substr(4));
    ASSERT_GT(figures.size(), 3u) << "some holds were costly";
    for (const std::string& f : figures)
        EXPECT_NE(report.find(f), std::string::npos) << f << "\nnot in\n" << report;
    EXPECT_NE(report.find("K\u00e4si\u00e4: 7"), std::string::npos);
    EXPECT_EQ(utf8Of(summary[0]), "K\u00e4si\u00e4: 7");
    // What the chosen holds gave up against the best ones is computed from the totals here, since
    // this summary line is not looked up in the report.
    std::int64_t gap = stats.bestPay - stats.chosenPay;
    EXPECT_NE(utf8Of(summary[3]).find(decimalText(gap, payScale, 1, 2) + " mk"), std::string::npos)
        << summary[3];
}

TEST_F(Training, F2BeforeADealSwitchesTrainingAndTheWaitGoesOn) {
    ScratchFolder folder("training-deal");
    for (int mouse : {0, 1}) {
        SCOPED_TRACE(mouse ? "mouse on" : "keys");
        resetProgramState();
        mouseEnabled = static_cast<std::int16_t>(mouse);
        // Hides the fixture's array of the same name. The -1 shows whether waitForDeal ever
        // returned a value.
        std::int16_t dealt = -1;
        // F2 comes first and the deal only after the mark is checked, so a wait that ended at F2
        // would not give the expected result. With the mouse on, the deal is asked for by a click
        // on Jako instead of Space.
        hl::start({}, concat({hl::extendedKey(60),
                              {hl::check([] { EXPECT_EQ(screenPixels[60][141], 14) << "the mark shows"; },
                                         mouse ? hl::Wait::Mouse : hl::Wait::Poll)},
                              mouse ? hl::click(580, 458) : std::vector<hl::Step>{hl::key(' ')},
                              {hl::idle(500)}}));
        auto outcome = hl::run([&] {
            startWithTheMouse();
            startGame(0);
            dealt = waitForDeal();
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(dealt, 1) << "Space or Jako still deals";
        EXPECT_TRUE(trainingMode);
    }
}

}  // namespace
