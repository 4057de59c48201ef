// The situation help over the game screen and the instructions viewer of the main menu.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bitmap_text.h"
#include "game/game.h"
#include "help/help.h"
#include "help/situation_texts.h"
#include "program_state.h"
#include "scratch_folder.h"
#include "shell/shell.h"
#include "view/deck.h"

using namespace platform;
namespace hl = platform::headless;
namespace fs = std::filesystem;

namespace {

// Where the pictures of these tests go: the directory the tests start in.
const fs::path pictureDir = fs::current_path();

// Every test gets its own scratch folder and a program state set back to its start, since the game
// keeps its state in globals that would otherwise carry over between tests.
class Help : public ::testing::Test {
protected:
    ScratchFolder scratch{"help"};
    // A reference into scratch, so scratch has to be declared first: members are initialised in
    // the order of their declaration.
    const fs::path& dir = scratch.path();
    void SetUp() override { resetProgramState(); }
    static void writeFile(const char* name, const std::string& bytes) {
        // Binary mode keeps CR LF exactly as given. The temporary stream closes at the end of the
        // statement, so the file is complete before the viewer opens it. A bare name lands in the
        // current directory.
        std::ofstream(name, std::ios::binary) << bytes;
    }
};

// Graphics and the mouse driver as the program starts them.
void startUp() {
    startGraphics();
    mouseDriverButtons = resetMouse();
}

// The game screen as it was when the help was asked for.
std::vector<std::uint8_t> tableBefore;

// Runs the help of situation over a freshly drawn game screen.
hl::Outcome runHelp(int situation, std::vector<hl::Step> script) {
    // The script has to be in place before run, because the program starts to use it at its first
    // wait.
    hl::start({}, std::move(script));
    return hl::run([situation] {
        startUp();
        drawTitleScreen();
        keepCardBack();
        startGame(0);
        // Taken after the game screen is drawn and just before the help opens, so expectBareTable
        // can find any change the help leaves behind.
        tableBefore = pixelsOf(0, 0, 639, 479);
        showSituationHelp(static_cast<std::int16_t>(situation));
    });
}

// The box as drawn: shadow, frame, field and every text in its place and colour.
void expectBox(int situation) {
    // allIndex takes left, top, right, bottom and a colour index. The box covers 147-360 by
    // 70-200, and its shadow is the same box moved 10 pixels right and down, of which only the
    // strips on the right and below can be seen.
    EXPECT_TRUE(allIndex(361, 80, 370, 210, 1)) << "shadow";
    EXPECT_TRUE(allIndex(157, 201, 370, 210, 1)) << "shadow";
    EXPECT_TRUE(allIndex(147, 70, 360, 72, 4)) << "frame";
    EXPECT_TRUE(allIndex(358, 73, 360, 200, 4)) << "frame";
    // screenPixels is indexed by row first, so this is x 152, y 100, inside the frame that is 3
    // pixels thick.
    EXPECT_EQ(screenPixels[100][152], 6) << "field";
    EXPECT_TRUE(textReads(190, 85, "TILANNEOHJE :", 12, 6));
    EXPECT_TRUE(textReads(170, 180, "Paina Esc tai hiirt\x84", 12, 6));
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(textReads(154, 101 + 11 * i, situationHelpTexts[situation].lines[i], 11, 6))
            << "line " << i;
}

// After the help: the box and its shadow are bare table, and nothing else changed.
void expectBareTable() {
    // The area goes one row below the shadow, which ends at 210. Closing the help paints it in
    // table colour 3.
    EXPECT_TRUE(allIndex(147, 70, 370, 211, 3));
    std::vector<std::uint8_t> now = pixelsOf(0, 0, 639, 479);
    // The old pixels are put over the cleared area before the comparison, so only changes outside
    // it count. What the table showed under the box is not expected to return.
    for (int y = 70; y <= 211; ++y)
        for (int x = 147; x <= 370; ++x) now[y * 640 + x] = tableBefore[y * 640 + x];
    EXPECT_TRUE(now == tableBefore);
}

// The first and last lines are spelled out here because expectBox compares the screen with
// situationHelpTexts itself and would accept a wrong text in that table.
struct SituationCase {
    int situation;
    const char* first;
    const char* last;
};
// clang-format off
constexpr SituationCase situationCases[] = {
    {0, "PANOS-n\x84pp\x84imest\x84  voit  ", "voit lopettaa pelin.     "},
    {1, "VALITSE-n\x84pp\x84imill\x84 saat ", "vaihtaa  uudet  kortit.  "},
    {2, "TUPLAUS-n\x84pp\x84imell\x84 voit ", "n\x84ytt\x94\x94n.                "},
    {3, "Arvaa onko kortin arvo   ", "voittosumman.            "},
};
// clang-format on

TEST_F(Help, EachSituationShowsItsBoxUntilEscThenBareTable) {
    for (const SituationCase& c : situationCases) {
        SCOPED_TRACE(testing::Message() << "situation " << c.situation);
        // All four situations run inside one test, so the reset in SetUp covers only the first of
        // them.
        resetProgramState();
        auto box = [&] {
            expectBox(c.situation);
            EXPECT_TRUE(textReads(154, 101, c.first, 11, 6));
            EXPECT_TRUE(textReads(154, 156, c.last, 11, 6));
            if (c.situation == 3) hl::writePng(pictureDir / "situation_help.png");
        };
        // The check runs while the help waits for a key, before Esc is handed over, so it sees the
        // open box. Once the run has returned, the screen must show the table again.
        auto outcome = runHelp(c.situation, {hl::check(box, hl::Wait::Key, "box"), hl::key(27)});
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        expectBareTable();
    }
}

// An extended key arrives as 0 and a second code. The help has to take both together: if it read
// the second code as a key of its own, the 27 would close the box like Esc.
TEST_F(Help, WithTheMouseOffOnlyEscCloses) {
    // 'h', Space, Enter, Alt+Esc's scan code and a key whose second code is 27 are dropped,
    // and so is a click.
    auto outcome =
        runHelp(0, concat({hl::type("h \r"),
                           hl::extendedKey(1),
                           hl::extendedKey(27),
                           hl::click(200, 100),
                           {hl::check([] { expectBox(0); }, hl::Wait::Key, "still open"), hl::key(27)}}));
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    expectBareTable();
}

TEST_F(Help, WithTheMouseOnOnlyALeftClickAloneCloses) {
    // Set after the reset in SetUp; runHelp does not reset the state again, so the setting still
    // holds when the help opens.
    mouseEnabled = 1;
    auto stillOpen = [] {
        expectBox(2);
        EXPECT_TRUE(hl::pointerVisible());
    };
    // The third argument of click is the button mask. 2 and 3 leave the box open, and so does Esc
    // while the mouse is on; only mask 1 closes it.
    auto outcome = runHelp(2, concat({hl::click(200, 100, 2),
                                      hl::click(200, 100, 3),
                                      {hl::key(27)},
                                      {hl::check(stillOpen, hl::Wait::Mouse, "still open")},
                                      hl::click(200, 100, 1)}));
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    expectBareTable();
    // The pointer was visible while the help waited for the mouse, so closing has to hide it
    // again.
    EXPECT_FALSE(hl::pointerVisible());
}

// Runs the whole program from the main menu. The wait before a deal polls, while the help waits in
// a key read, so the kind of wait in each check also shows which of the two is active.
TEST_F(Help, TheWaitBeforeADealGoesOnAfterTheHelp) {
    std::vector<std::uint8_t> table;
    auto box = [] { expectBox(0); };
    hl::start({},
              concat({hl::type("     \r"),
                      {hl::check([&] { table = pixelsOf(0, 0, 639, 479); }, hl::Wait::Poll, "before a deal")},
                      hl::type("h"),
                      {hl::check(box, hl::Wait::Key, "help")},
                      hl::type(" "),
                      {hl::check(box, hl::Wait::Key, "Space dropped")},
                      hl::type("\x1b"),
                      {hl::check(
                          [&] {
                              // expectBareTable compares with the global tableBefore, which
                              // runHelp would have filled; here the picture taken before the help
                              // is copied there instead.
                              tableBefore = table;
                              expectBareTable();
                              // The Space pressed in the help must not be kept for the game: there
                              // it would deal at once and take a credit.
                              EXPECT_EQ(credits, 20) << "no deal yet";
                          },
                          hl::Wait::Poll, "closed")},
                      hl::type(" "),
                      {hl::check(
                          [] {
                              // The next Space does deal. It costs one credit, and all five
                              // discards entries are non-zero when the hold selection begins.
                              EXPECT_EQ(credits, 19);
                              for (int i = 0; i < 5; ++i) EXPECT_NE(discards[i], 0);
                          },
                          hl::Wait::Poll, "hold selection")}}));
    auto outcome = hl::run([] { runProgram(); });
    // The program is still waiting in the hold selection when the script runs out, so ScriptEnded
    // and not Returned is the right end.
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

// ---- the instructions viewer -------------------------------------------------------------

// Runs the viewer alone, after a title screen, with the script; the checks see its picture.
hl::Outcome runViewer(std::vector<hl::Step> script) {
    hl::start({}, std::move(script));
    return hl::run([] {
        startUp();
        drawTitleScreen();
        showInstructions();
    });
}

// The 8 x 8 cells of screen line n (from 1) show text in colour 8 on the cleared screen.
bool screenLineReads(int n, const std::string& text) {
    return textReads(20, 35 + 14 * n, text.c_str(), 8, 0, static_cast<int>(text.size()));
}

// The alphabet repeats from a running position, so a piece tells where it was cut: position 149 is
// 149 % 26 = 19, the letter T.
std::string letters(int from, int count) {
    std::string s;
    for (int i = from; i < from + count; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

TEST_F(Help, ALongLineIsShownInPiecesOf149AndTheLineEndAsABlankCell) {
    writeFile("POKER.HLP", letters(0, 200) + "\r\nSECOND\r\n");
    auto outcome =
        runViewer({hl::check(
                       [] {
                           // 72 cells of 8 pixels from x 20 end at 595. The next cell would cross
                           // x 600, where the strip begins, so only the first 72 letters can be
                           // read whole.
                           EXPECT_TRUE(screenLineReads(1, letters(0, 72)));  // what lies left of the strip
                           EXPECT_TRUE(screenLineReads(2, letters(149, 51) + "  "));
                           EXPECT_TRUE(screenLineReads(3, "SECOND "));
                           EXPECT_TRUE(allIndex(600, 49, 637, 63, 7)) << "the strip right of x 599";
                           EXPECT_TRUE(allIndex(638, 49, 639, 63, 0)) << "no cut character beyond it";
                           // The cleared area holds index 0, and this makes it look the same as
                           // the strip of index 7 although the pixels differ.
                           EXPECT_EQ(paletteValues[0], paletteValues[7])
                               << "the cleared screen shows light grey";
                           // The heading is checked only by its amount of ink, the pixels of
                           // colour 4 in its area, and not letter by letter.
                           int heading = 0;
                           for (int y = 3; y < 40; ++y)
                               for (int x = 228; x < 440; ++x) heading += screenPixels[y][x] == 4;
                           EXPECT_GT(heading, 100) << "the heading PELIOHJE";
                           EXPECT_TRUE(hl::pointerVisible());
                       },
                       hl::Wait::Any, "viewer"),
                   hl::key(' ')});
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
}

TEST_F(Help, ThirtyLinesRunDownThePageAndUnderThePrompt) {
    std::string file;
    for (int n = 1; n <= 30; ++n) file += "LINE" + std::to_string(n) + "\r\n";
    writeFile("POKER.HLP", file);
    auto viewer = [] {
        for (int n : {1, 2, 27, 28, 30})
            EXPECT_TRUE(screenLineReads(n, "LINE" + std::to_string(n) + " ")) << n;
        int promptInk = 0;
        for (int x = 160; x < 500; ++x) promptInk += screenPixels[452][x] == 2;
        EXPECT_GT(promptInk, 10) << "the prompt lies over line 29";
        hl::writePng(pictureDir / "instructions_30.png");
    };
    auto outcome = runViewer({hl::check(viewer, hl::Wait::Any, "viewer"), hl::key(' ')});
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
}

TEST_F(Help, AnEmptyFileShowsTheHeadingAndThePromptOnly) {
    writeFile("POKER.HLP", "");
    auto viewer = [] {
        // Rows 40 to 435 are the page between the heading and the prompt; with no text in the file
        // not one pixel may be set there, the strip on the right included.
        EXPECT_TRUE(allIndex(0, 40, 639, 435, 0));
        EXPECT_TRUE(allIndex(0, 0, 225, 39, 0)) << "nothing left of the heading";
    };
    auto outcome = runViewer({hl::check(viewer, hl::Wait::Any, "viewer"), hl::key(' ')});
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
}

TEST_F(Help, TheShippedFileFitsThePageInCp437WithCrLf) {
    std::ifstream in(fs::path(KK_SOURCE_DIR) / "data" / "POKER.HLP", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Stops here if the file could not be opened, since the loop below would then pass without
    // checking a line.
    ASSERT_FALSE(bytes.empty());
    int lines = 0;
    std::size_t start = 0;
    // start is the first byte of a line and end its LF, so the CR is at end - 1 and the text has
    // end - 1 - start bytes.
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1, ++lines) {
        // A line of a lone LF would make end - 1 point before the line, and the unsigned length
        // below would wrap to a huge number.
        ASSERT_GT(end, start);
        EXPECT_EQ(bytes[end - 1], '\r') << "line " << lines + 1;
        // 72 cells is the most that fits left of the strip at x 600.
        EXPECT_LE(end - 1 - start, 72u) << "line " << lines + 1;
        for (std::size_t i = start; i + 1 < end; ++i) {
            unsigned char c = static_cast<unsigned char>(bytes[i]);
            // Besides printable ASCII only ä, ö, Ä and Ö of code page 437 are allowed, so a file
            // saved as UTF-8 fails here.
            EXPECT_TRUE((c >= 32 && c < 127) || c == 0x84 || c == 0x94 || c == 0x8E || c == 0x99)
                << "byte " << int(c) << " in line " << lines + 1;
        }
    }
    // After the loop start is one past the last LF; any text behind it would leave start short of
    // the size.
    EXPECT_EQ(start, bytes.size()) << "the last line ends in CR LF";
    EXPECT_LE(lines, 27);
    EXPECT_NE(bytes.find("F1"), std::string::npos) << "the best-hold key is explained";
    writeFile("POKER.HLP", bytes);
    auto outcome = runViewer({hl::check(
                                  [] {
                                      EXPECT_TRUE(allIndex(0, 428, 639, 439, 0)) << "nothing below line 27";
                                      hl::writePng(pictureDir / "instructions.png");
                                  },
                                  hl::Wait::Any, "viewer"),
                              hl::key(' ')});
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
}

// The status line shows the prompt again, yellow on brown.
bool promptIsBack() { return statusShows("Valitse V\x84lily\x94nnill\x84 ja Enterill\x84"); }

// No POKER.HLP is written, so the choice has to fail: the message stands in the status line during
// a delay, and then the menu waits for keys again.
TEST_F(Help, AMissingFileLeavesTheTitleScreenAfter1111Ms) {
    std::vector<std::uint8_t> before;
    double pickedAt = 0;
    hl::start({}, concat({hl::type(" "),
                          {hl::check(
                              [&] {
                                  before = pixelsOf(0, 0, 639, 479);
                                  // The clock is read just before Enter is handed over, so the
                                  // difference below includes the whole delay of the message. It
                                  // is the virtual clock, so the test itself does not wait.
                                  pickedAt = hl::nowMs();
                              },
                              hl::Wait::Key, "on Peliohjeet")},
                          hl::type("\r"),
                          {hl::check([] { EXPECT_TRUE(statusShows("POKER.HLP tiedostoa ei l\x94ydy")); },
                                     hl::Wait::Delay, "message")},
                          {hl::check(
                              [&] {
                                  EXPECT_GE(hl::nowMs() - pickedAt, 1111);
                                  EXPECT_TRUE(promptIsBack());
                                  // The whole screen is compared, so the message must be gone and
                                  // the menu must still stand on the same entry.
                                  EXPECT_TRUE(pixelsOf(0, 0, 639, 479) == before);
                              },
                              hl::Wait::Key, "back in the menu")}}));
    auto outcome = hl::run([] { runProgram(); });
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

// The viewer ends on a key without using it up, so the menu acts on the same key. Space both
// closes the viewer opened from entry 2 and moves the menu on to 3.
TEST_F(Help, TheKeyThatEndsTheViewerGoesOnToTheMenu) {
    writeFile("POKER.HLP", "OHJE\r\n");
    auto viewerShows = [] { EXPECT_TRUE(screenLineReads(1, "OHJE ")); };
    hl::start({}, concat({hl::type(" \r"),
                          {hl::check(viewerShows, hl::Wait::Any, "viewer"), hl::key(' ')},
                          {hl::check(
                              [] {
                                  EXPECT_EQ(menuChoice, 3) << "Space moved on to Tallenna tilanne";
                                  EXPECT_EQ(screenPixels[377][134], 14);
                              },
                              hl::Wait::Key, "menu")},
                          hl::type("\x08\x08\x08"),
                          hl::type("     \r"),  // Backspace is dropped; on to 2
                          {hl::check(viewerShows, hl::Wait::Any, "viewer again")},
                          hl::click(300, 300),  // a click ends it too, with the mouse off
                          {hl::check(
                              [] {
                                  // A click leaves no key for the menu, so the choice stays on the
                                  // entry that opened the viewer.
                                  EXPECT_EQ(menuChoice, 2);
                                  EXPECT_TRUE(promptIsBack());
                              },
                              hl::Wait::Key, "menu after the click")}}));
    auto outcome = hl::run([] { runProgram(); });
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

}  // namespace
