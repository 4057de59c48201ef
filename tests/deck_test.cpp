// The deck picture, the card-back animations and the speaker sweeps.
#include <gtest/gtest.h>

#include <vector>

#include "program_state.h"
#include "shell/shell.h"
#include "view/deck.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// Checks the deck picture, its animations and the sounds by what they leave behind: pixels on the
// headless screen, entries in the tone log and time on the headless clock. The animation tests go
// through a helper that plays the title screen first, because the card back used by the animations
// is kept from there, and then paints the table in a chosen index. A ground different from the
// index an animation clears with shows exactly which area it touched. Screen, log and clock can
// still be read after a run has returned, so most checks stand outside the run.
class Deck : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }

    // Runs body on a screen of index `ground` after the title screen has filled cardBackImage;
    // deck gets the card back's pixels.
    void runOnTable(int ground, const std::function<void()>& body) {
        hl::start({}, {});
        auto outcome = hl::run([&] {
            startAsTheProgramDoes();
            // Taken before the bar below wipes the title screen. The title shows the deck at x 40,
            // while the shuffle leaves it at x 30.
            deck = pixelsOf(40, 70, 140, 200);
            setfillstyle(SOLID_FILL, ground);
            bar(0, 0, 639, 479);
            body();
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    }

    std::vector<std::uint8_t> deck;
};

// The tones of the log, without the silences.
std::vector<unsigned> tonesPlayed() {
    std::vector<unsigned> hz;
    for (const hl::Tone& t : hl::toneLog())
        if (t.hz != 0) hz.push_back(t.hz);
    return hz;
}

struct SweepCase {
    const char* name;
    void (*play)();
    int tones;
    // The last tone is given as a range with both ends included.
    unsigned first, second, lastLow, lastHigh;
    double minMs, maxMs;  // from the first tone to the silence
};
constexpr SweepCase sweepCases[] = {
    {"card", playCardSound, 56, 1400, 1372, 455, 456, 50, 150},
    {"bet", playBetSound, 6, 5000, 2941, 351, 351, 180, 180},
    {"count", playCountSound, 18, 2400, 2264, 884, 885, 18, 60},
    {"lost", playLostSound, 22, 1500, 1401, 357, 357, 44, 44},  // 2 ms a tone: one glide
};

// Every sweep gets a fresh start, so the log holds its tones and nothing else.
TEST_F(Deck, EachSweepFallsFromItsStartToItsEnd) {
    for (const SweepCase& c : sweepCases) {
        SCOPED_TRACE(c.name);
        hl::start({}, {});
        auto outcome = hl::run([&] { c.play(); });
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned);
        auto hz = tonesPlayed();
        ASSERT_EQ(static_cast<int>(hz.size()), c.tones);
        EXPECT_EQ(hz[0], c.first);
        EXPECT_EQ(hz[1], c.second);
        EXPECT_GE(hz.back(), c.lastLow);
        EXPECT_LE(hz.back(), c.lastHigh);
        // Two equal neighbours fail as well: each tone must be lower than the one before.
        for (std::size_t i = 1; i < hz.size(); ++i) EXPECT_LT(hz[i], hz[i - 1]);
        const auto& log = hl::toneLog();
        EXPECT_EQ(log.back().hz, 0u) << "the speaker ends silent";
        // The last entry is the silence, so the length of the last tone is counted too.
        double ms = log.back().ms - log.front().ms;
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
    }
}

// Each tone is the one before divided by 1.7 and cut to a whole number: 5000 gives 2941, then
// 1730, 1017, 598 and 351.
TEST_F(Deck, BetSweepTones) {
    hl::start({}, {});
    hl::run([] { playBetSound(); });
    EXPECT_EQ(tonesPlayed(), (std::vector<unsigned>{5000, 2941, 1730, 1017, 598, 351}));
}

// Probes of the deck picture relative to its left edge: edges, body, panel, emblem.
struct DeckProbe {
    // dx counts from the deck's left edge, while y is a row of the screen, since the deck moves
    // sideways but keeps its height.
    int dx, y, index;
};
// clang-format off
constexpr DeckProbe deckProbes[] = {
    {  0,  70, 7}, {  1, 130, 7}, { 50,  71, 7},  // light top and left edge
    {100, 200, 8}, { 99, 130, 8}, { 50, 199, 8},  // dark bottom and right edge
    {  5, 130, 9}, { 95, 130, 9}, { 50,  74, 9},  // light blue body outside the dotted lines
    { 20, 130, 1}, { 50,  95, 1},                 // the panel's top and left edge
    { 80, 130, 7}, { 50, 175, 7},                 // its right and bottom edge
    { 22, 130, 4}, { 78, 160, 4},                 // the red panel
    { 48, 128, 14}, { 60, 146, 14}, { 37, 137, 14},  // the three yellow discs
};
// clang-format on

TEST_F(Deck, DrawDeckPaintsTheCardBackAtItsX) {
    for (int x : {40, 30}) {
        hl::start({}, {});
        hl::run([x] {
            startGraphics();
            drawDeck(x);
        });
        for (const DeckProbe& p : deckProbes)
            EXPECT_EQ(getpixel(x + p.dx, p.y), p.index) << "x " << x << " at +" << p.dx << "," << p.y;
        // One pixel outside each side must still be background: the picture covers x to x + 100
        // and rows 70 to 200.
        EXPECT_EQ(getpixel(x - 1, 100), 0);
        EXPECT_EQ(getpixel(x + 101, 100), 0);
        EXPECT_EQ(getpixel(x + 50, 69), 0);
        EXPECT_EQ(getpixel(x + 50, 201), 0);
    }
}

TEST_F(Deck, ShuffleFlashesBesideTheDeckAndEndsWithTheCardBackInPlace) {
    // Several seeds, because the number and the pitch of the tones change with the random numbers;
    // the end picture must not.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        runOnTable(5, [&] {
            platform::srand(seed);
            animateShuffle();
        });
        auto hz = tonesPlayed();
        EXPECT_GE(hz.size(), 1u);
        EXPECT_LE(hz.size(), 17u);
        for (unsigned f : hz) EXPECT_TRUE(f >= 20 && f <= 269) << f;
        EXPECT_TRUE(pixelsOf(30, 70, 130, 200) == deck);
        // The strip beside the deck was painted 5 and is now 3, so the flashes were cleared to the
        // table's index, up to x 221 and no further.
        EXPECT_TRUE(allIndex(131, 70, 221, 200, 3));
        EXPECT_TRUE(allIndex(0, 0, 29, 479, 5));
        EXPECT_TRUE(allIndex(222, 0, 639, 479, 5));
        EXPECT_TRUE(allIndex(30, 201, 221, 479, 5));
    }
}

TEST_F(Deck, DealDropsDownItsColumnAndLeavesItEmpty) {
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        double took = 0;
        runOnTable(5, [&] {
            double t0 = hl::nowMs();
            animateDeal(index);
            took = hl::nowMs() - t0;
        });
        // The columns are 120 pixels apart: index 0 falls at x 30, over the deck place itself, and
        // index 4 at x 510.
        int x = 30 + 120 * index;
        EXPECT_TRUE(allIndex(30, 70, 130, 200, 3)) << "the deck place is emptied";
        EXPECT_TRUE(allIndex(x, 70, x + 100, 350, 3));
        // One pixel to the right of the card and one below it keep the ground, so the drop cleared
        // no more than its column.
        EXPECT_EQ(getpixel(x + 101, 300), 5);
        EXPECT_EQ(getpixel(x + 50, 351), 5);
        EXPECT_GE(took, 52);
    }
}

struct CollectCase {
    const char* name;
    int credits, bet;
    bool firstCard;  // a card lies at index 0
    double ms;       // the animation's delays; 0 when nothing is drawn
};
// What decides is credits plus bet. 19 + 1 and 15 + 5 both make 20 and draw nothing, while 18 + 1
// = 19 and 30 + 2 = 32 run the animation.
constexpr CollectCase collectCases[] = {
    {"first hand", 19, 1, true, 0},
    {"money back at 20 later", 15, 5, true, 0},
    {"whole hand", 18, 1, true, 75},
    {"only the middle card", 30, 2, false, 40},
};

TEST_F(Deck, CollectTakesTheHandOffAndLeavesIndex0InFlight) {
    for (const CollectCase& c : collectCases) {
        SCOPED_TRACE(c.name);
        credits = static_cast<std::int16_t>(c.credits);
        bet = static_cast<std::int16_t>(c.bet);
        std::vector<std::uint8_t> before;
        // Starts at -1 so that a body which was never run cannot pass for one that took 0 ms.
        double took = -1;
        // The ground is the table's own index 3 here, so a card that was taken off leaves no trace
        // to allow for.
        runOnTable(3, [&] {
            setfillstyle(SOLID_FILL, 15);
            for (int p = 0; p < 5; ++p)
                if (c.firstCard || p == 2) bar(30 + 120 * p, 220, 130 + 120 * p, 350);
            before = pixelsOf(0, 0, 639, 479);
            double t0 = hl::nowMs();
            animateCollect();
            took = hl::nowMs() - t0;
        });
        EXPECT_DOUBLE_EQ(took, c.ms);
        if (c.ms == 0) {
            EXPECT_TRUE(pixelsOf(0, 0, 639, 479) == before) << "nothing is drawn";
            continue;
        }
        EXPECT_TRUE(allIndex(150, 140, 250, 270, 0));
        EXPECT_EQ(getpixel(150, 140), 0);
        // Paints over the one rectangle that is left. If the whole screen then holds index 3,
        // nothing else remained on it.
        setfillstyle(SOLID_FILL, 3);
        bar(150, 140, 250, 270);
        EXPECT_TRUE(allIndex(0, 0, 639, 479, 3)) << "every card is off the table";
    }
}

}  // namespace
