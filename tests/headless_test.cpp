// The headless host itself: scripted waits, checks, the clock, keys, mouse, tones, console.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

void openGraphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

// The first getch takes 'a' and the program paints colour 1. The check then runs at the second
// getch, before 0x84 is handed over, and sees that 1. The program's loop has no exit of its own:
// the third getch finds the script used up, and this ends the run.
TEST(Headless, ChecksRunWhereTheProgramWaitsAndKeysStayUnread) {
    std::vector<int> seenAtCheck;
    std::vector<int> read;
    hl::start({}, hl::concat(
                      {{hl::key('a')},
                       {hl::check([&] { seenAtCheck.push_back(getpixel(0, 0)); }, hl::Wait::Key, "after a")},
                       {hl::key(0x84)}}));
    auto outcome = hl::run([&] {
        openGraphics();
        for (;;) {
            int c = getch();
            read.push_back(c);
            putpixel(0, 0, static_cast<int>(read.size()));
        }
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded);
    EXPECT_EQ(read, (std::vector<int>{'a', 0x84}));
    EXPECT_EQ(seenAtCheck, std::vector<int>{1});  // the check saw the screen after 'a'
}

TEST(Headless, KbhitLeavesTheKeyForGetch) {
    hl::start({}, hl::concat({{hl::idle(50)}, hl::type("pq")}));
    int first = -1, second = -1;
    long pollsBefore = 0;
    auto outcome = hl::run([&] {
        openGraphics();
        // kbhit only tests for a key. If it took the 'p', the first getch would return 'q' and the
        // second would find nothing left to read.
        while (!kbhit()) {
        }
        pollsBefore = hl::pollCount();
        first = getch();
        second = getch();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned);
    EXPECT_EQ(first, 'p');
    EXPECT_EQ(second, 'q');
    // The clock stands at the 50 ms of the idle step, so neither getch added a wait. More than 200
    // polls in that time means less than 0.25 ms a poll on average.
    EXPECT_NEAR(hl::nowMs(), 50.0, 0.5);
    EXPECT_GT(pollsBefore, 200);  // idle time is used up by paced polls
}

TEST(Headless, APollingWaitPacesLikeTheRealHost) {
    // The idle step of 10 seconds far outlasts the polls, so the script cannot run out while they
    // are being timed. The bounds below allow about 0.125 to 0.25 ms a poll.
    hl::start({}, {hl::idle(10'000)});
    hl::run([] {
        openGraphics();
        for (int i = 0; i < 2001; ++i) kbhit();
    });
    EXPECT_GE(hl::nowMs(), 250.0);
    EXPECT_LE(hl::nowMs(), 500.0);
}

TEST(Headless, AMismatchedWaitStopsTheRun) {
    // The check expects a mouse wait but the program waits in getch. The run must stop there, with
    // a message that names both the check and the call that was really waiting.
    hl::start({}, {hl::check([] {}, hl::Wait::Mouse, "menu click")});
    auto outcome = hl::run([] {
        openGraphics();
        getch();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Mismatch);
    EXPECT_NE(outcome.message.find("menu click"), std::string::npos);
    EXPECT_NE(outcome.message.find("getch"), std::string::npos);
}

// The first read reports the press and the second no longer does, while the position stays at the
// click. An extended key takes two getch calls, first 0 and then its code, 72.
TEST(Headless, AQuickClickCountsOnceAndExtendedKeysComeInTwo) {
    hl::start({}, hl::concat({hl::click(130, 290), {hl::idle(5)}, hl::extendedKey(72)}));
    std::vector<int> masks;
    int16 x = 0, y = 0, b = 0;
    int k1 = -1, k2 = -1;
    auto outcome = hl::run([&] {
        openGraphics();
        resetMouse();
        readMouse(&x, &y, &b);
        masks.push_back(b);
        readMouse(&x, &y, &b);
        masks.push_back(b);
        k1 = getch();
        k2 = getch();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned);
    EXPECT_EQ(masks, (std::vector<int>{1, 0}));
    EXPECT_EQ(x, 130);
    EXPECT_EQ(y, 290);
    EXPECT_EQ(k1, 0);
    EXPECT_EQ(k2, 72);
}

// A press is remembered for a short time after it arrives: a read 10 ms later still reports it, a
// read 20 ms later does not. The limit therefore lies somewhere between the two.
TEST(Headless, APressCountsOnlyAtAReadSoonAfterIt) {
    struct Case {
        const char* between;  // what the program does from the press to the read
        std::function<void()> act;
        int mask;
    } cases[] = {
        {"nothing", [] {}, 1},
        {"a 10 ms delay", [] { delay(10); }, 1},
        {"a 20 ms delay", [] { delay(20); }, 0},
        {"a key wait of 100 ms", [] { getch(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        // The first idle step and the 'x' serve the last case: its getch waits 100 ms for the key,
        // and the press is too old by then.
        hl::start({}, hl::concat({hl::click(20, 30), {hl::idle(100), hl::key('x'), hl::idle(100)}}));
        // The mask starts at -1, so a readMouse that left it untouched would fail in every case,
        // also where 0 is expected.
        int16 x = 0, y = 0, b = -1;
        auto outcome = hl::run([&] {
            openGraphics();
            resetMouse();
            kbhit();  // the click arrives while the program tests for a key
            c.act();
            readMouse(&x, &y, &b);
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(b, c.mask);
        EXPECT_EQ(x, 20);  // the position is always the latest
    }
}

TEST(Headless, KeysTypedWhileOnlyTheMouseIsReadAreDropped) {
    struct Case {
        const char* wait;
        bool alsoKeys;  // the wait tests for a key on each pass, as "GAME OVER" does
        int seen;       // what kbhit finds after it
    } cases[] = {{"a mouse wait", false, 0}, {"a wait on either device", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        // The key comes at 20 ms and the press at 70 ms. The mouse wait goes on past the key until
        // the press, while the wait on either device ends at the key, which kbhit leaves in place
        // to be seen once more.
        hl::start({}, {hl::idle(20), hl::key('k'), hl::idle(50), hl::mousePress(), hl::idle(10)});
        int seen = -1;
        auto outcome = hl::run([&] {
            openGraphics();
            resetMouse();
            int16 x, y, b = 0;
            bool key = false;
            while (b == 0 && !key) {
                readMouse(&x, &y, &b);
                if (c.alsoKeys) key = kbhit() != 0;
            }
            seen = kbhit();
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(seen, c.seen);
    }
}

// An extended key fills one place although getch returns it as two codes. After 14 plain keys it
// is the 15th and fits, giving 16 codes in all; after 15 it is dropped whole, with no stray 0 or
// 72 left behind. The 'b' finds the buffer full in both cases.
TEST(Headless, TheKeyBufferKeepsFifteenKeysAndDropsTheRestWhole) {
    struct Case {
        const char* name;
        int plainBefore;  // plain keys typed before an extended key, then 'b'
        std::vector<int> read;
    } cases[] = {
        {"the extended key is the 15th", 14, {}},
        {"the extended key is the 16th", 15, {}},
    };
    cases[0].read.assign(14, 'a');
    cases[0].read.insert(cases[0].read.end(), {0, 72});
    cases[1].read.assign(15, 'a');
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<hl::Step> typed(c.plainBefore, hl::key('a'));
        hl::start({}, hl::concat({typed, hl::extendedKey(72), {hl::key('b')}}));
        std::vector<int> read;
        auto outcome = hl::run([&] {
            openGraphics();
            int16 x, y, b;
            readMouse(&x, &y, &b);  // the keys come while the program reads something else
            // The loop ends only when a getch finds nothing more to come, so read holds all that
            // the buffer kept.
            for (;;) read.push_back(getch());
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded);
        EXPECT_EQ(read, c.read);
    }
}

TEST(Headless, AProgramReadingKeysTakesALongRunOfThemWhole) {
    // Twenty keys are more than the fifteen the buffer holds, but none may be lost while the
    // program keeps asking for them with getch.
    hl::start({}, {hl::type("0123456789abcdefghij")});
    std::string read;
    hl::run([&] {
        openGraphics();
        for (;;) read += static_cast<char>(getch());
    });
    EXPECT_EQ(read, "0123456789abcdefghij");
}

TEST(Headless, MouseDriverCounterAndMissingMouse) {
    hl::Config noMouse;
    noMouse.mousePresent = false;
    hl::start(noMouse, hl::click(50, 60));
    // All four start at values other than 0, so the zeros expected after the run must have been
    // written by resetMouse and readMouse.
    int16 buttons = 5, x = 1, y = 1, count = 9;
    hl::run([&] {
        openGraphics();
        count = resetMouse();
        showMouse();
        EXPECT_TRUE(hl::pointerVisible());
        // The counter does not rise above 0. If shows could pile up, the two hides below would not
        // reach -2 and one hide might not hide the pointer. It counts here even with no mouse
        // present.
        showMouse();  // stays at 0
        EXPECT_EQ(mouseCursorCounter(), 0);
        hideMouse();
        hideMouse();
        EXPECT_EQ(mouseCursorCounter(), -2);
        EXPECT_FALSE(hl::pointerVisible());
        readMouse(&x, &y, &buttons);
    });
    EXPECT_EQ(count, 0);
    EXPECT_EQ(buttons, 0);  // no driver: no click, position 0,0
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(Headless, TonesDelaysAndExit) {
    hl::start({}, {});
    auto outcome = hl::run([] {
        openGraphics();
        sound(440);
        delay(30);
        sound(880);
        delay(1111);
        // The log gets three entries: 440, then 880 directly in its place 30 ms later, and a 0 for
        // the stop at exit 1111 ms after that.
        exitProgram(3);  // a tone still on is stopped
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Exited);
    EXPECT_EQ(outcome.status, 3);
    const auto& log = hl::toneLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].hz, 440u);
    EXPECT_DOUBLE_EQ(log[1].ms - log[0].ms, 30.0);
    EXPECT_EQ(log[2].hz, 0u);
    EXPECT_DOUBLE_EQ(log[2].ms - log[1].ms, 1111.0);
}

TEST(Headless, RandomIsTheSameEverywhereAndTimeIsVirtual) {
    hl::Config config;
    config.startSeconds = 1000;
    hl::start(config, {});
    // These calls work without hl::run. The exact numbers below pin the generator itself, so
    // swapping in another library's rand would fail even though it repeats its own sequence.
    platform::srand(1000);
    std::vector<int> first(5);
    for (int& r : first) r = platform::rand();
    platform::srand(1000);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(platform::rand(), first[i]);
    EXPECT_EQ(first, (std::vector<int>{28322, 7943, 4653, 8133, 31660}));
    for (int i = 0; i < 10000; ++i) ASSERT_LE(platform::rand(), 32767);
    EXPECT_EQ(platform::time(nullptr), 1000);
    platform::delay(2500);
    // 1000 s and 2500 ms make 1002.5, and time drops the fraction. Drawing random numbers did not
    // move the clock, as the line before the delay shows.
    EXPECT_EQ(platform::time(nullptr), 1002);
}

TEST(Headless, ConsoleIsUtf8OutsideGraphicsAndScrollsInside) {
    hl::start({}, {});
    hl::run([] {
        // In code page 437, 0x84 is ä and 0x94 is ö; the console output must carry them as UTF-8.
        cprintf(" Grafiikkah\x84iri\x94 : %s\n", "x");
        openGraphics();
        setfillstyle(SOLID_FILL, 14);
        bar(0, 464, 639, 479);  // the bottom text row
        // The screen has 30 text rows of 16 pixels. The scroll moves the bar from rows 464-479 up
        // to 448-463 and leaves an empty row at the bottom. The newlines printed in graphics mode
        // must not show up in the console output.
        gotoxy(25, 25);
        for (int i = 0; i < 6; ++i) cprintf("\n");
        closegraph();
        gotoxy(2, 2);  // not a terminal: nothing is written
        clrscr();
        cprintf("KIITOS ja HEI HEI\n");
    });
    EXPECT_EQ(hl::consoleOutput(), " Grafiikkahäiriö : x\nKIITOS ja HEI HEI\n");
    EXPECT_EQ(hl::presentCount(), 1);  // five newlines reach row 30, the sixth scrolls
    EXPECT_EQ(getpixel(0, 448), 14);
    EXPECT_EQ(getpixel(0, 464), 0);
}

}  // namespace
