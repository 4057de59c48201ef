// The rules of a hand on the headless table: dealing, the money, hold selection and the
// double-up, each driven by scripted keys and checked where the game waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "game/cards.h"
#include "game/doubleup.h"
#include "game/game.h"
#include "game/random.h"
#include "odds/besthold.h"
#include "program_state.h"
#include "shell/shell.h"
#include "view/deck.h"
#include "view/paytable.h"
#include "view/tables/holdframe.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// Plays parts of the game, or whole resumed games, on the headless table and checks the money, the
// cards, the picture and the sounds. A script stands in for the player: its keys and checks are
// used up while the game waits, so a check sees the state exactly as a player would at that
// moment. Checks can append further steps, which lets some tests watch every pause or pick the
// card by moving the clock. The game's state is global, so it is reset before each test, and again
// inside loops that play several cases.
class Game : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }

    // Runs body on a freshly drawn game screen, after the title screen kept its card back.
    hl::Outcome onTable(const std::function<void()>& body, hl::Script script = {}, hl::Config config = {}) {
        // The script has to be in place before the run, since the title screen and the game take
        // their input from it.
        hl::start(config, std::move(script));
        return hl::run([&] {
            startAsTheProgramDoes();
            startGame(0);
            body();
        });
    }
};

// The first deal of a hand, moved to the discards as the game does before hold selection.
void firstDeal(int stake) {
    // The stake comes before the deal because it decides whether the joker may be dealt.
    bet = static_cast<std::int16_t>(stake);
    clearHand();
    dealCards(1);
    // From here on a card lies either in hand, which means held, or in discards; 0 marks the empty
    // place. The second deal fills the places of hand that are 0.
    for (int i = 0; i < 5; ++i) discards[i] = hand[i], hand[i] = 0;
}

// The codes of the ten slots of hand and discards that are not 0.
std::vector<int> cardsOnTable() {
    std::vector<int> codes;
    for (int k = 0; k < 10; ++k)
        if (HandTable[k] != 0) codes.push_back(HandTable[k]);
    return codes;
}

// The colours shown in a rectangle, row by row: index 0 and the table's index 3 look alike.
std::vector<unsigned> shownOf(int left, int top, int right, int bottom) {
    std::vector<unsigned> out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) out.push_back(hl::visibleRgb(x, y));
    return out;
}

// Counts the silences as well, so the result can be given to tonesSince as an index into the log.
int tonesSoFar() { return static_cast<int>(hl::toneLog().size()); }

// The tones from the index on, without the silences.
std::vector<unsigned> tonesSince(int from) {
    std::vector<unsigned> hz;
    for (std::size_t i = from; i < hl::toneLog().size(); ++i)
        if (hl::toneLog()[i].hz != 0) hz.push_back(hl::toneLog()[i].hz);
    return hz;
}

// 120 sessions of five stakes give 600 hands, each with a second deal after a different choice of
// holds.
TEST_F(Game, DealsNeverPutACodeTwiceOnTheTableAndKeepTheJokerToStakesFromThree) {
    int jokersFirst = 0, jokersSecond = 0;
    for (int seed = 0; seed < 120; ++seed) {
        hl::Config config;
        // The deals are seeded from the clock, so another starting second gives other cards.
        config.startSeconds += seed * 37L;
        auto outcome = onTable(
            [&] {
                for (int stake = 1; stake <= 5; ++stake) {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << ", stake " << stake);
                    firstDeal(stake);
                    std::vector<int> first = cardsOnTable();
                    ASSERT_EQ(first.size(), 5u);
                    jokersFirst += std::count(first.begin(), first.end(), 53);
                    // Varies the holds without random numbers. With seed 0, stake 1 holds position
                    // 3 alone and stake 3 holds all five; with seed 1, stake 3 holds none.
                    for (int p = 1; p <= 5; ++p)
                        if ((seed + p * stake) % 3 == 0) toggleHold(static_cast<std::int16_t>(p));
                    dealCards(2);
                    // The table now shows the new hand and the cards it replaced, up to ten codes,
                    // and a replaced card must not come back.
                    std::vector<int> all = cardsOnTable();
                    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size()) << "a code twice";
                    for (int i = 0; i < 5; ++i) {
                        ASSERT_GE(hand[i], 1);
                        EXPECT_LE(hand[i], stake > 2 ? 53 : 52);
                        // Code 33, for example, has rank 32 % 13 + 1 = 7 and suit 32 / 13 = 2. The
                        // joker stands outside this rule with rank 15 and suit 4.
                        EXPECT_EQ(ranks[i], hand[i] == 53 ? 15 : (hand[i] - 1) % 13 + 1);
                        EXPECT_EQ(suits[i], hand[i] == 53 ? 4 : (hand[i] - 1) / 13);
                        // A card left in discards means that this position was dealt anew, so a
                        // joker here came with the second deal.
                        if (discards[i] != 0 && hand[i] == 53) ++jokersSecond;
                    }
                }
            },
            {}, config);
        ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    }
    // Without a single joker in either deal, the checks on it above would have tested nothing.
    EXPECT_GT(jokersFirst, 0);
    EXPECT_GT(jokersSecond, 0);
}

// Bit i set: position i + 1 is held for the second deal.
struct PanelCase {
    const char* name;
    // 0b10111, for example, lacks bit 3, so position 4 is the one that is dealt again.
    int held;
    bool redrawn;
};
// clang-format off
constexpr PanelCase panelCases[] = {
    {"all five held",        0b11111, false},
    {"only 1 to 3 replaced", 0b11000, false},
    {"4 replaced",           0b10111, true},
    {"5 replaced",           0b01111, true},
    {"2, 4 and 5 replaced",  0b00101, true},
};
// clang-format on

// Cards flying to positions 4 and 5 cross the pay-table panel: it is cleared for them and
// drawn again once they are down, never while they fly.
TEST_F(Game, SecondDealRedrawsThePanelExactlyWhenPosition4Or5IsDealt) {
    for (const PanelCase& c : panelCases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        std::vector<std::uint8_t> panel, deck;
        bool cleared = false, shownAfterClearing = false;
        // At every pause of the deal: whether the panel's first hand name is up.
        std::function<void()> watch = [&] {
            // One pixel of the first hand name stands for the whole panel: index 11 while the text
            // is up, something else once it is cleared.
            bool shown = getpixel(381, 196) == 11;
            cleared = cleared || !shown;
            // Remembers whether the text came back during a pause that followed the clearing,
            // which means that a card was still on its way.
            shownAfterClearing = shownAfterClearing || (cleared && shown);
            // A check is used up when it runs, so this one puts itself back for the next pause.
            hl::append(hl::check(watch, hl::Wait::Delay));
        };
        auto outcome = onTable([&] {
            firstDeal(3);
            for (int i = 0; i < 5; ++i)
                if (c.held & (1 << i)) toggleHold(static_cast<std::int16_t>(i + 1));
            std::vector<int> held(hand, hand + 5);
            deck = pixelsOf(30, 70, 130, 200);
            // Drawn afresh just before it is copied, so that the copy is the panel for the current
            // bet.
            drawPayTable();
            panel = pixelsOf(370, 58, 639, 210);
            // A mark above the top row's text, where both the clear and any redraw wipe.
            putpixel(500, 59, 13);
            int tones = tonesSoFar();
            // The watch begins here, after the first deal, and sees the pauses of the second deal
            // alone.
            hl::append(hl::check(watch, hl::Wait::Delay));
            dealCards(2);
            for (int i = 0; i < 5; ++i) {
                if (c.held & (1 << i)) EXPECT_EQ(hand[i], held[i]);
                else EXPECT_NE(hand[i], 0);
            }
            // With every card held no card flies, so all the tones must be those of the shuffle,
            // between 20 and 269 Hz.
            if (c.held == 0b11111) {
                std::vector<unsigned> shuffle = tonesSince(tones);
                EXPECT_FALSE(shuffle.empty()) << "the shuffle runs with nothing to deal";
                for (unsigned hz : shuffle) EXPECT_TRUE(hz >= 20 && hz <= 269) << hz;
            }
        });
        ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_TRUE(pixelsOf(30, 70, 130, 200) == deck) << "the deck shows its card back again";
        // Index 3 means that the mark was wiped, 13 that nobody touched the panel.
        EXPECT_EQ(getpixel(500, 59), c.redrawn ? 3 : 13);
        // Takes the mark away before the comparison, because the copy of the panel was made
        // without it.
        putpixel(500, 59, 3);
        EXPECT_TRUE(pixelsOf(370, 58, 639, 210) == panel) << "the panel is whole";
        EXPECT_EQ(cleared, c.redrawn);
        EXPECT_FALSE(shownAfterClearing) << "drawn again only after the last card";
    }
}

struct ChargeCase {
    // Credits and winnings together fall by the bet that is really charged: 2 + 10 with a bet of 5
    // becomes 0 + 7, and 1 + 2 becomes 0 with the bet cut to 3.
    int credits, winnings, bet, creditsAfter, winningsAfter, betAfter;
};
// clang-format off
constexpr ChargeCase chargeCases[] = {
    {20,  0, 1, 19, 0, 1},  // from the credits
    { 5,  0, 5,  0, 0, 5},  // the credits exactly
    { 2, 10, 5,  0, 7, 5},  // the credits run out, the rest from the winnings
    { 1,  2, 5,  0, 0, 3},  // not enough money: the bet shrinks to it
};
// clang-format on

TEST_F(Game, ChargingTakesTheBetFromCreditsThenWinnings) {
    for (const ChargeCase& c : chargeCases) {
        SCOPED_TRACE(testing::Message() << c.credits << " + " << c.winnings << ", bet " << c.bet);
        auto outcome = onTable([&] {
            credits = static_cast<std::int16_t>(c.credits);
            winnings = static_cast<std::int16_t>(c.winnings);
            bet = static_cast<std::int16_t>(c.bet);
            chargeBet();
        });
        ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(credits, c.creditsAfter);
        EXPECT_EQ(winnings, c.winningsAfter);
        EXPECT_EQ(bet, c.betAfter);
    }
}

// Plays a resumed game with this money; the script runs in the waits of the game.
hl::Outcome playResumed(int c, int w, int b, hl::Script script) {
    // When the steps run out while the game still waits for input, the run ends as ScriptEnded.
    // That is the normal end for the callers here, as the menu at the end goes on waiting.
    hl::start({}, std::move(script));
    credits = static_cast<std::int16_t>(c);
    winnings = static_cast<std::int16_t>(w);
    bet = static_cast<std::int16_t>(b);
    return hl::run([] {
        startAsTheProgramDoes();
        playGame(1);
        // A finished game goes back to the main menu, so a script can also check what is left
        // there.
        chooseMenuItem();
    });
}

// The value is captured by copy, since the check runs long after this function has returned.
hl::Step expectBet(int value) {
    return hl::check([value] { EXPECT_EQ(bet, value); }, hl::Wait::Poll, "bet");
}

// The bet wraps to 1 after 5, or earlier when the money is less: with 3 in hand it goes 2, 3, 1,
// 2.
TEST_F(Game, TheBetRunsUpAndWrapsWithinTheMoney) {
    struct Case {
        int money;
        std::vector<int> bets;
    };
    for (const Case& c : {Case{20, {2, 3, 4, 5, 1, 2}}, Case{3, {2, 3, 1, 2}}}) {
        SCOPED_TRACE(c.money);
        resetProgramState();
        hl::Script script;
        // Each press is followed by its own check, so a wrong step is seen at the press that made
        // it.
        for (int b : c.bets) script.push_back(hl::key('p')), script.push_back(expectBet(b));
        auto outcome = playResumed(c.money, 0, 1, std::move(script));
        EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
        int sweeps = 0;
        // A bet sweep begins with 5000 Hz, so counting that tone counts the sweeps: one for each
        // press.
        for (const hl::Tone& t : hl::toneLog()) sweeps += t.hz == 5000;
        EXPECT_EQ(sweeps, static_cast<int>(c.bets.size()));
    }
}

// The pay table and the bet emblem as they stand, then drawn again for the current bet.
bool payTableShowsTheBet() {
    // Copies what is on the screen, draws the panel again and compares. They agree only if the
    // picture already matched the current bet; afterwards the screen shows the fresh drawing.
    std::vector<std::uint8_t> emblem = pixelsOf(360, 5, 400, 45), panel = pixelsOf(370, 58, 639, 210);
    drawPayTable();
    return pixelsOf(360, 5, 400, 45) == emblem && pixelsOf(370, 58, 639, 210) == panel;
}

struct CutCase {
    const char* name;
    // cut is the bet expected once it is brought into 1 to 5 and within the money: with 0 + 2 in
    // hand, a bet of 5 becomes 2.
    int credits, winnings, bet, cut;
};
// clang-format off
constexpr CutCase cutCases[] = {
    {"above the money", 0,  2, 5, 2},
    {"below 1",        20,  0, 0, 1},  // as a damaged saved game could hold
    {"above 5",        20,  0, 9, 5},
};
// clang-format on

TEST_F(Game, ABetOutsideTheMoneyOrOneToFiveIsCutBeforeAnyInput) {
    for (const CutCase& c : cutCases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        // Runs at the first wait of the game, before the script has pressed a key, so the cut
        // cannot be the effect of any input.
        auto firstWait = [&] {
            EXPECT_EQ(bet, c.cut);
            std::vector<unsigned> hz = tonesSince(0);
            // Has to stop the check here, because front() on an empty vector is undefined.
            ASSERT_FALSE(hz.empty());
            EXPECT_EQ(hz.front(), 5000u) << "the bet sweep sounds";
            EXPECT_TRUE(payTableShowsTheBet()) << "the pay table and the emblem show the cut bet";
        };
        // After the Space the money must have fallen by the cut bet, not by the one that was set
        // up.
        auto charged = [&] {
            EXPECT_EQ(bet, c.cut);
            EXPECT_EQ(credits + winnings, c.credits + c.winnings - c.cut);
        };
        auto outcome = playResumed(c.credits, c.winnings, c.bet,
                                   {hl::check(firstWait, hl::Wait::Poll, "first wait"), hl::key(' '),
                                    hl::check(charged, hl::Wait::Poll, "hold selection")});
        EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
    }
}

// No cards have been dealt, so nothing has been charged yet: the 150 and the bet of 3 must reach
// the menu untouched.
TEST_F(Game, CollectingBeforeADealEndsTheGameWithTheMoneyAsItWas) {
    auto menu = [] {
        EXPECT_EQ(credits, 0);
        EXPECT_EQ(winnings, 150);
        EXPECT_EQ(bet, 3);
        EXPECT_EQ(paletteValues[0], 20) << "the title screen is back";
    };
    // Upper case does nothing.
    hl::Script script = {hl::key('P'), hl::key('V'), hl::key('H'),
                         expectBet(3), hl::key('v'), hl::check(menu, hl::Wait::Key, "main menu")};
    auto outcome = playResumed(0, 150, 3, std::move(script));
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

TEST_F(Game, AGameWithNoMoneyEndsAtOnceInGameOver) {
    // With neither credits nor winnings there is nothing to bet, so the table must still be empty
    // when the game first waits.
    auto gameOver = [] {
        bool nothingDealt = std::all_of(HandTable, HandTable + 20, [](int s) { return s == 0; });
        EXPECT_TRUE(nothingDealt);
        EXPECT_FALSE(allIndex(60, 230, 600, 330, 0)) << "GAME OVER is written";
    };
    auto menu = [] {
        EXPECT_EQ(paletteValues[0], 20);
        EXPECT_EQ(menuChoice, 2) << "the Space that ended GAME OVER moved the highlight";
    };
    hl::Script script = {hl::check(gameOver, hl::Wait::Mouse, "GAME OVER"), hl::key(' '),
                         hl::check(menu, hl::Wait::Key, "main menu")};
    auto outcome = playResumed(0, 0, 1, std::move(script));
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
}

TEST_F(Game, HoldSelectionFramesTheHeldCardAndReleasesItAgain) {
    std::vector<unsigned> bare;
    int tones = 0;
    auto heldSecond = [&] {
        EXPECT_EQ(heldCount, 1);
        EXPECT_NE(hand[1], 0);
        EXPECT_EQ(discards[1], 0);
        // The frame's bars are given for position 1; position 2 lies 120 pixels further right.
        for (const FrameBar& f : holdFrame) EXPECT_EQ(getpixel(f.x1 + 120, f.y1), f.colour);
        // Counts the pixels of the label under the second card instead of comparing its exact
        // shape, so index 15 stands for the letters and index 1 for the shadow.
        int white = 0, black = 0;
        for (int y = 362; y <= 375; ++y)
            for (int x = 176; x <= 232; ++x) white += getpixel(x, y) == 15, black += getpixel(x, y) == 1;
        EXPECT_GT(white, 20) << "VALITTU";
        EXPECT_GT(black, 20) << "its shadow";
        // Holding a card clicks with two tones, 250 and 60 Hz, and makes no other sound.
        EXPECT_EQ(tonesSince(tones), (std::vector<unsigned>{250, 60}));
    };
    auto outcome = onTable(
        [&] {
            firstDeal(1);
            chooseHolds();
            // The last Space ends the selection because a card is held; position 3 is the one left
            // from the script.
            EXPECT_EQ(heldCount, 1);
            EXPECT_NE(hand[2], 0);
        },
        {
            hl::check(
                [&] {
                    // The message strip as the player sees it before any hold. It is compared by
                    // colour, because releasing a card may leave another index that looks the
                    // same.
                    bare = shownOf(45, 355, 600, 383);
                    tones = tonesSoFar();
                },
                hl::Wait::Poll),
            hl::key(' '),
            hl::key('H'),
            hl::key('T'),  // nothing held yet: no draw; upper case ignored
            hl::check(
                [&] {
                    EXPECT_TRUE(shownOf(45, 355, 600, 383) == bare);
                    EXPECT_EQ(tonesSoFar(), tones);
                },
                hl::Wait::Poll, "still choosing"),
            hl::key('2'),
            hl::check(heldSecond, hl::Wait::Poll, "held"),
            hl::key('2'),
            hl::check(
                [&] {
                    // Releasing moves the card back from hand to discards, and the frame and the
                    // label must disappear with it.
                    EXPECT_EQ(heldCount, 0);
                    EXPECT_EQ(hand[1], 0);
                    EXPECT_NE(discards[1], 0);
                    EXPECT_TRUE(shownOf(45, 355, 600, 383) == bare);
                },
                hl::Wait::Poll, "released"),
            hl::key('3'),
            hl::key(' '),
        });
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
}

// Which positions hold their card now, as a mask like the hint's.
int heldMask() {
    // Bit i stands for position i + 1, the same order that bestHold uses.
    int mask = 0;
    for (int i = 0; i < 5; ++i) mask |= (hand[i] != 0) << i;
    return mask;
}

TEST_F(Game, F1HoldsTheBestHoldAndAgainChangesNothing) {
    for (int stake : {1, 4}) {
        SCOPED_TRACE(stake);
        resetProgramState();
        std::int16_t dealt[5];
        int best = 0, tones = 0;
        std::vector<std::uint8_t> shown;
        // Shared by both checks: the holds equal the best mask, no card was lost or exchanged on
        // the way between hand and discards, and the hint cost no credits.
        auto hinted = [&] {
            EXPECT_EQ(heldMask(), best);
            EXPECT_EQ(heldCount, __builtin_popcount(best));
            for (int i = 0; i < 5; ++i) EXPECT_EQ(hand[i] != 0 ? hand[i] : discards[i], dealt[i]);
            EXPECT_EQ(credits, 20 - stake);
        };
        auto outcome = onTable(
            [&] {
                bet = static_cast<std::int16_t>(stake);
                chargeBet();
                firstDeal(stake);
                // firstDeal has moved the cards to discards, so the hand as it was dealt is copied
                // from there.
                std::copy(discards, discards + 5, dealt);
                // Worked out before the selection starts, as the expected answer for the checks
                // that run inside chooseHolds.
                best = bestHold(dealt, bet);
                chooseHolds();
            },
            concat({{hl::key('1'), hl::key('2')},  // some cards held by hand first
                    hl::extendedKey(59),
                    {hl::check(
                        [&] {
                            hinted();
                            shown = pixelsOf(0, 355, 639, 385);
                            tones = tonesSoFar();
                        },
                        hl::Wait::Poll, "hinted")},
                    hl::extendedKey(59),
                    {hl::check(
                        [&] {
                            hinted();
                            EXPECT_TRUE(pixelsOf(0, 355, 639, 385) == shown) << "the second F1 draws nothing";
                            EXPECT_EQ(tonesSoFar(), tones) << "and clicks nothing";
                        },
                        hl::Wait::Poll, "again")},
                    {hl::key(' ')}}));
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        // The selection does not end on a Space with nothing held, so the script needs a best hold
        // with at least one card.
        EXPECT_NE(best, 0);
        EXPECT_NE(best, 0b00011) << "the deal must show the hint changing the holds made by hand";
    }
}

// The first second from now on whose seed draws code as the double-up card at the stake.
long secondDrawing(int code, int stake) {
    // Tries one second after another, seeding as the game would, until the draw gives the code.
    // There is no upper bound, so the code must be possible at the stake: 53 needs a stake above
    // 2, where a draw of 52 is moved up by one.
    for (long t = platform::time(nullptr) + 1;; ++t) {
        platform::srand(static_cast<unsigned>(t));
        if (randomUpTo(52) + (stake > 2 ? 1 : 0) == code) return t;
    }
}

// A check for the offer wait: the clock moves on to a second whose seed draws code, then
// the steps follow (they come after it, so it must be the last step of its script). The
// pause of the press animation stays within that second.
hl::Step steerCard(int code, int stake, const std::vector<hl::Step>& keys) {
    // Captures by copy, because the step runs during the offer, after this function's arguments
    // are gone.
    return hl::check(
        [=] {
            double intoSecond = std::fmod(hl::nowMs(), 1000.0);
            long wait = secondDrawing(code, stake) - platform::time(nullptr);
            // Lands 50 ms into the wanted second. If the clock stands 300 ms into its second and
            // the wanted one is 4 seconds on, the wait is 4000 - 300 + 50 = 3750 ms.
            hl::append(hl::idle(static_cast<unsigned>(wait * 1000 - intoSecond + 50)));
            hl::append(keys);
        },
        hl::Wait::Key, "offer");
}

struct GuessCase {
    const char* name;
    // The key 'a' guesses small and 's' big. Codes 7 and 33 are both sevens, which lose either
    // way; 14 and 40 are aces, which count as small.
    int code, stake, key;
    bool wins;
};
// clang-format off
constexpr GuessCase guessCases[] = {
    {"joker, small",      53, 3, 'a', true},
    {"joker, big",        53, 3, 's', true},
    {"seven, small",       7, 1, 'a', false},
    {"seven, big",        33, 4, 's', false},
    {"ace, small",        14, 1, 'a', true},
    {"ace, big",          40, 3, 's', false},
    {"king, big",         13, 2, 's', true},
};
// clang-format on

const std::vector<unsigned> lostTones = [] {
    // Builds the expected falling tone: each step is divided by 1.07 and cut to a whole number, so
    // 1500 is followed by 1401 and 1309, while the tone stays above 350.
    std::vector<unsigned> hz;
    for (int f = 1500; f > 350; f = static_cast<int>(f / 1.07)) hz.push_back(static_cast<unsigned>(f));
    return hz;
}();

TEST_F(Game, GuessesWinOnTheirSideOfTheSevenAndTheJokerIsBoth) {
    for (const GuessCase& c : guessCases) {
        SCOPED_TRACE(c.name);
        resetProgramState();
        std::int16_t win = 10;
        int tones = 0;
        auto outcome = onTable(
            [&] {
                bet = static_cast<std::int16_t>(c.stake);
                // The wait below goes on in short delays until that second begins, and the guess
                // then seeds itself from it and draws the wanted card.
                long second = secondDrawing(c.code, c.stake);
                while (platform::time(nullptr) < second) delay(100);
                tones = tonesSoFar();
                // The win is passed by reference: 10 becomes 20 after a right guess and 0 after a
                // wrong one.
                guessSmallOrBig(win);
            },
            {hl::key('S'), hl::key('A'), hl::key('t'), hl::key(c.key)});
        // The first three keys must be ignored in the guess. If the upper case 'S' or 'A' counted,
        // it would decide the round before the real key came.
        ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(hand[2], c.code);
        EXPECT_EQ(win, c.wins ? 20 : 0);
        std::vector<unsigned> hz = tonesSince(tones);
        // The length is compared first, since stepping back by the size of lostTones would
        // otherwise leave the vector. The tones are compared at the end because other sounds come
        // before them.
        bool fell = hz.size() >= lostTones.size() &&
                    std::equal(lostTones.begin(), lostTones.end(), hz.end() - lostTones.size());
        EXPECT_EQ(fell, !c.wins) << "the falling tone only for a loss";
        EXPECT_EQ(hl::toneLog().back().hz, 0u);
    }
}

TEST_F(Game, DoublingToOneHundredIsOfferedAgainAndPastItCollectedAtOnce) {
    struct Case {
        // A win of 50 doubles to 100 and is offered once more, while 60 doubles to 120 and goes
        // straight to the winnings.
        int win, collected;
        bool offeredAgain;
    };
    for (const Case& c : {Case{50, 100, true}, Case{60, 120, false}}) {
        SCOPED_TRACE(c.win);
        resetProgramState();
        // Takes the offer and guesses small, which wins with the steered card, the three of clubs.
        hl::Script then = {hl::key('t'), hl::key('a')};
        if (c.offeredAgain)
            then.push_back(hl::check(
                [] {
                    EXPECT_EQ(hand[2], 3);
                    EXPECT_EQ(getpixel(5, 370), 12) << "the offer is on the message line";
                    hl::append(hl::key('v'));
                },
                hl::Wait::Key, "offered again"));
        // steerCard appends its steps at the end of the script, so it stands here as the single
        // first step and the rest follows from it.
        auto outcome =
            onTable([&] { offerDoubleUp(static_cast<std::int16_t>(c.win)); }, {steerCard(3, 1, then)});
        ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_EQ(winnings, c.collected);
        EXPECT_TRUE(allIndex(0, 355, 639, 385, 3)) << "the message line is cleared";
    }
}

TEST_F(Game, ABigWinIsCountedAtOnceWithTheTableFlashing) {
    int steps = 0;
    std::function<void()> duringCount = [&] {
        int started = 0;
        // A counting step begins with 2400 Hz, so this is the number of steps started so far.
        for (const hl::Tone& t : hl::toneLog()) started += t.hz == 2400;
        bool flashing = paletteValues[0] == 37 && paletteValues[3] == 37;
        // The flash may end only once all 150 steps have begun.
        EXPECT_TRUE(flashing || started == 150) << "after " << started << " steps";
        if (started >= 1 && started < 150) {
            // Finds the right edge of the black digits. It has to stay between 50 and 60 while the
            // number shrinks, so the number is set against its right end.
            int rightmost = -1;
            for (int y = 358; y <= 385; ++y)
                for (int x = 0; x <= 200; ++x)
                    if (getpixel(x, y) == 1) rightmost = std::max(rightmost, x);
            EXPECT_LE(rightmost, 60) << "the rest counts down at x 60";
            EXPECT_GE(rightmost, 50);
        }
        ++steps;
        // Watches the next pause only while the table flashes; after that the chain ends by
        // itself.
        if (flashing) hl::append(hl::check(duringCount, hl::Wait::Delay));
    };
    auto outcome = onTable([&] {
        hl::append(hl::check(duringCount, hl::Wait::Delay));
        // The script holds no keys, so the run can return only if 150 is collected without an
        // offer.
        offerDoubleUp(150);
    });
    ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_GT(steps, 150);
    EXPECT_EQ(winnings, 150);
    EXPECT_EQ(paletteValues[0], 3);
    EXPECT_EQ(paletteValues[3], 3);
}

TEST_F(Game, ALostGuessAddsNothingButStillClearsTheLine) {
    int tones = 0;
    auto outcome = onTable(
        [&] {
            winnings = 40;
            tones = tonesSoFar();
            // The steered card is a king, and the guess on small loses the 10; the 40 won earlier
            // must stay.
            offerDoubleUp(10);
        },
        {steerCard(13, 1, {hl::key('t'), hl::key('a')})});
    ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_EQ(winnings, 40);
    std::vector<unsigned> hz = tonesSince(tones);
    // Looks for the falling tone anywhere in the tones, not just at their end.
    EXPECT_TRUE(std::search(hz.begin(), hz.end(), lostTones.begin(), lostTones.end()) != hz.end());
    EXPECT_TRUE(allIndex(0, 355, 639, 385, 3));
}

TEST_F(Game, AWinOfNothingOnlyClearsTheMessageLine) {
    auto outcome = onTable([&] {
        // Paints the line in an index that does not belong there, so that the clearing can be
        // seen.
        setfillstyle(SOLID_FILL, 9);
        bar(0, 355, 639, 385);
        std::vector<std::uint8_t> before = pixelsOf(0, 0, 639, 479);
        int tones = tonesSoFar();
        double ms = hl::nowMs();
        offerDoubleUp(0);
        std::vector<std::uint8_t> after = pixelsOf(0, 0, 639, 479);
        EXPECT_TRUE(allIndex(0, 355, 639, 385, 3));
        // pixelsOf goes row by row, 640 values each. The two comparisons cover rows 0 to 354 and
        // 386 to 479, which is everything outside the message line.
        constexpr std::ptrdiff_t row = 640;
        EXPECT_TRUE(std::equal(after.begin(), after.begin() + 355 * row, before.begin()));
        EXPECT_TRUE(std::equal(after.begin() + 386 * row, after.end(), before.begin() + 386 * row));
        EXPECT_EQ(tonesSoFar(), tones);
        // The clock has not moved, so the call made no pause either.
        EXPECT_EQ(hl::nowMs(), ms);
        EXPECT_EQ(winnings, 0);
    });
    ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
}

}  // namespace

// The first deals of many seconds' seeds, each card counted by code: a chi-square bound, not
// an exact count, at a stake without the joker and one with it.
TEST(Dealing, FirstDealsAreUniformOverTheCodes) {
    // Each stake deals 50,000 hands in 50 sessions, which keeps a single run and its logs short.
    for (int stake : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "stake " << stake);
        const int codes = stake > 2 ? 53 : 52, hands = 50'000, perSession = 1'000;
        std::vector<long> seen(54, 0);  // room for a joker even where none may come
        for (int first = 0; first < hands; first += perSession) {
            resetProgramState();
            hl::Config config;
            // Sessions start 2 seconds per hand apart, 2,000 in all, which leaves each of the
            // 1,000 deals its second of delay and time for the animation. The 50 sessions span
            // 100,000 seconds, far less than the distance between the two stakes, so these do not
            // share seeds.
            config.startSeconds = 1'600'000'000 + stake * 1'000'000L + first * 2L;
            hl::start(config, {});
            auto outcome = hl::run([&] {
                startAsTheProgramDoes();
                startGame(0);
                for (int k = 0; k < perSession; ++k) {
                    bet = static_cast<std::int16_t>(stake);
                    clearHand();
                    dealCards(1);
                    for (int i = 0; i < 5; ++i) ++seen[hand[i]];
                    delay(1000);  // the next deal is seeded from the next second
                }
            });
            ASSERT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        }
        // A count at code 0 would mean that a place of the hand was left empty.
        EXPECT_EQ(seen[0], 0);
        if (codes == 52) {
            EXPECT_EQ(seen[53], 0) << "no joker below stake 3";
        }
        // 250,000 cards over 52 codes make about 4,808 of each, and over 53 codes about 4,717. The
        // sum adds up the squared distances from that, divided by it.
        double expected = 5.0 * hands / codes, chi2 = 0;
        for (int c = 1; c <= codes; ++c) chi2 += (seen[c] - expected) * (seen[c] - expected) / expected;
        // Above this only one time in ten thousand for 51 or 52 degrees of freedom.
        EXPECT_LT(chi2, 97.0);
        std::printf("stake %d: chi-square %.1f over %d codes\n", stake, chi2, codes);
    }
}
