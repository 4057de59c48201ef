// The button hit-test, the idle wait with its blinking deal button, and the key read.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "program_state.h"
#include "shell/shell.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

class Input : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
};

// The hit area of each button, corners included.
struct HitArea {
    int id, left, right, top, bottom;
};
// clang-format off
constexpr HitArea hitAreas[] = {
    { 1,  43, 118, 399, 431}, { 2, 164, 239, 399, 431}, { 3, 285, 360, 399, 431},
    { 4, 406, 481, 399, 431}, { 5, 525, 600, 399, 431}, { 6,  26, 101, 442, 474},
    { 7, 130, 205, 442, 474}, { 8, 232, 307, 442, 474}, { 9, 338, 413, 442, 474},
    {10, 440, 515, 442, 474}, {11, 543, 618, 442, 474}, {12,   9,  84,   9,  41},
};
// clang-format on

TEST_F(Input, ButtonAtHitsEachAreaToItsEdgeAndNotAPixelBeyond) {
    for (const HitArea& a : hitAreas) {
        SCOPED_TRACE(testing::Message() << "button " << a.id);
        for (auto [x, y] :
             {std::pair{a.left, a.top}, {a.right, a.top}, {a.left, a.bottom}, {a.right, a.bottom}})
            EXPECT_EQ(buttonAt(x, y), a.id) << x << "," << y;
        int midX = (a.left + a.right) / 2, midY = (a.top + a.bottom) / 2;
        for (auto [x, y] :
             {std::pair{a.left - 1, midY}, {a.right + 1, midY}, {midX, a.top - 1}, {midX, a.bottom + 1}})
            EXPECT_EQ(buttonAt(x, y), 0) << x << "," << y;
    }
}

struct PointCase {
    int x, y, id;
};
// clang-format off
constexpr PointCase pointCases[] = {
    { 43, 399, 1}, {118, 431, 1}, { 42, 400, 0}, {119, 400, 0}, {50, 398, 0}, {50, 432, 0},
    {  9,   9, 12}, { 85,  20, 0}, {120, 410, 0}, {  0,   0, 0}, {639, 479, 0}, {-5, -5, 0},
};
// clang-format on

TEST_F(Input, ButtonAtEdgeCases) {
    for (const PointCase& c : pointCases) EXPECT_EQ(buttonAt(c.x, c.y), c.id) << c.x << "," << c.y;
}

// Runs waitForInput with a check at every poll that records palette entry 2, then ends the
// wait with the given input; returns the entry's value by poll, index 0 for the first poll.
std::vector<int> paletteByPoll(int polls, hl::Step end) {
    std::vector<int> seen;
    std::vector<hl::Step> script;
    for (int i = 0; i < polls; ++i) {
        script.push_back(hl::check([&seen] { seen.push_back(paletteValues[2]); }));
        script.push_back(hl::mouseMove(300, 300));  // input that ends no wait: one check a poll
    }
    script.push_back(std::move(end));
    hl::start({}, std::move(script));
    auto outcome = hl::run([] {
        startGraphics();
        mouseDriverButtons = resetMouse();
        waitForInput();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    return seen;
}

// Palette entries keep the six bits that count: 82 is stored, and shows, as 18.
constexpr int bright = 82 & 0x3F;

// The first poll (counted from 1) at or after poll `from` at which the entry has value.
int firstPollWith(const std::vector<int>& seen, int value, int from = 1) {
    for (int i = from - 1; i < static_cast<int>(seen.size()); ++i)
        if (seen[i] == value) return i + 1;
    return -1;
}

struct BlinkCase {
    const char* name;
    int mouse;
    int firstBright;   // the poll at which the counter first exceeds the threshold
    int backToNormal;  // the poll at which it falls below 1 again
};
constexpr BlinkCase blinkCases[] = {
    {"keyboard", 0, 2001, 4002},
    {"mouse", 1, 4001, 8002},
};

TEST_F(Input, DealButtonBlinksOnTheThresholdPollAndBack) {
    for (const BlinkCase& c : blinkCases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        heldCount = 1;
        mouseEnabled = static_cast<std::int16_t>(c.mouse);
        auto seen = paletteByPoll(c.backToNormal + 10, c.mouse ? hl::mousePress(1) : hl::key(' '));
        ASSERT_EQ(static_cast<int>(seen.size()), c.backToNormal + 10);
        EXPECT_EQ(firstPollWith(seen, bright), c.firstBright);
        EXPECT_EQ(firstPollWith(seen, 2, c.firstBright), c.backToNormal);
        EXPECT_EQ(firstPollWith(seen, bright, c.backToNormal), -1)
            << "the next bright half is a full half away";
    }
}

TEST_F(Input, WithNoHeldCardTheEntryIsForcedBackOnEveryPoll) {
    heldCount = 0;
    hl::start({}, {hl::check([] { setpalette(2, 82); }), hl::mouseMove(1, 1),
                   hl::check([] { EXPECT_EQ(paletteValues[2], 2); }), hl::idle(2000),
                   hl::check([] { EXPECT_EQ(paletteValues[2], 2); }), hl::key('x')});
    auto outcome = hl::run([] {
        startGraphics();
        waitForInput();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_GT(hl::pollCount(), 10000);
}

TEST_F(Input, WaitReturnsOnAKeyAndLeavesItUnread) {
    int read = -1;
    hl::start({}, {hl::idle(50), hl::key('p')});
    auto outcome = hl::run([&] {
        startGraphics();
        waitForInput();
        EXPECT_NE(kbhit(), 0);
        read = getch();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_EQ(read, 'p');
    EXPECT_EQ(paletteValues[2], 2);
}

TEST_F(Input, WithTheMouseOnAnyButtonEndsTheWaitAndKeysDoNot) {
    mouseEnabled = 1;
    bool shownWhileWaiting = false;
    auto whileWaiting = [&] { shownWhileWaiting = hl::pointerVisible(); };
    hl::start({}, concat({{hl::key('p'), hl::check(whileWaiting, hl::Wait::Mouse)}, hl::click(200, 100, 2)}));
    auto outcome = hl::run([] {
        startGraphics();
        mouseDriverButtons = resetMouse();
        waitForInput();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_EQ(mouseButtons, 2);
    EXPECT_EQ(mouseX, 200);
    EXPECT_EQ(mouseY, 100);
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(hl::pointerVisible());
    EXPECT_EQ(mouseCursorCounter(), -1);
}

TEST_F(Input, ReadKeyTakesAKeyWithoutACharacterWhole) {
    std::vector<int> read;
    hl::start({}, concat({hl::extendedKey(32), {hl::key(' ')}}));
    auto outcome = hl::run([&] {
        startGraphics();
        read.push_back(readKey());
        read.push_back(readKey());
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_EQ(read, (std::vector<int>{keyExtended + 32, ' '}));
}

}  // namespace
