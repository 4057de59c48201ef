// Whole games on the headless host, played by a bot that decides at every wait from the
// screen and the hand table, by keys or by mouse clicks, and keeps its own account of the
// money: after every hand the game's money must agree with it, and after every collection
// the money panels must show it. A bot of the main tests plays 1,000 hands over as many
// games from the menu as it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "game_observer.h"
#include "poker_rules.h"
#include "program_state.h"
#include "shell/shell.h"
#include "view/amount.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/tables/buttons.h"
#include "view/tables/topbar.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

struct Bot {
    std::mt19937 rng;
    bool mouse;
    int handsWanted;
    bool viaMenu = true;  // a new game comes from "Aloita peli"; false: stop after one game
    // What the bot expects, and its own account.
    Where next = Where::Title;
    int credits = 20, winnings = 0, bet = 1;
    int stake = 0, amount = 0, keep = 0;
    int hands = 0, games = 0, gameOvers = 0, doubles = 0, capped = 0;
    bool collected = false, countedUp = false;  // a collection since the last wait before a deal
    std::array<int, 5> finalHand{};
    bool failed = false;

    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; }

    // A key (mouse off) or a click on the button (mouse on), with time for its animation
    // unless a check of the pauses follows at once.
    void press(int key, ButtonId button, bool settle = true) const {
        if (!mouse) return hl::append(hl::key(key));
        const ButtonRow& b = buttonTable[button - 1];
        hl::append(hl::click(b.x + 30, b.y + 15));
        if (settle) hl::append(hl::idle(400));
    }
    void clickAt(int x, int y) const {
        hl::append(hl::click(x, y));
        hl::append(hl::idle(400));
    }

    void fail(const std::string& what) {
        ADD_FAILURE() << what << " (hand " << hands << ", game " << games << ")";
        failed = true;
    }

    void arm();
    void act();
    void beforeDeal();
    void holds();
    void captureFinalHand();
    void afterHand();
    void offer();
    void guess();
    void collect(int won);
    bool panelsShowTheAccount() const;
};

Bot* bot = nullptr;

void Bot::arm() {
    hl::append(hl::check([] { bot->act(); }));
}

void Bot::act() {
    if (failed) return;
    // With the mouse on, a press animation reads the mouse with the pointer hidden; every
    // wait for a choice shows it. Wait for the choice.
    if (mouse && !hl::pointerVisible()) {
        hl::append(hl::idle(1));
        return arm();
    }
    Where now = observe();
    if (now != next) return fail(std::string("expected ") + nameOf(next) + ", found " + nameOf(now));
    switch (now) {
        case Where::Title:
            if (!viaMenu || hands >= handsWanted) return;  // the script ends here
            ++games;
            credits = 20, winnings = 0, bet = 1;
            if (mouse) clickAt(130, 289);
            else hl::append(hl::key(13));
            next = Where::BeforeDeal;
            return arm();
        case Where::BeforeDeal: return beforeDeal();
        case Where::Holds: return holds();
        case Where::Offer: return offer();
        case Where::Guess: return guess();
        case Where::GameOver:
            if (!anyIndex(60, 240, 600, 320, 5)) return fail("GAME OVER is not written");
            ++gameOvers;
            next = !mouse && viaMenu && hands < handsWanted ? Where::BeforeDeal : Where::Title;
            // The key stays for the main menu: Enter plays again, another key only ends the pause.
            if (mouse) clickAt(300, 300);
            else hl::append(hl::key(next == Where::BeforeDeal ? 13 : 'x'));
            if (next == Where::BeforeDeal) ++games, credits = 20, winnings = 0, bet = 1;
            return arm();
    }
}

void Bot::beforeDeal() {
    bet = std::clamp(std::min(bet, credits + winnings), 1, 5);
    if (::credits != credits || ::winnings != winnings || ::bet != bet)
        return fail("money " + std::to_string(::credits) + "/" + std::to_string(::winnings) + "/" +
                    std::to_string(::bet) + ", expected " + std::to_string(credits) + "/" +
                    std::to_string(winnings) + "/" + std::to_string(bet));
    if (collected && !panelsShowTheAccount()) return fail("the money panels after the count");
    collected = false;
    if (hands >= handsWanted || chance(0.01)) {
        press('v', collectButton);
        next = Where::Title;
    } else if (chance(0.25)) {
        press('p', betButton);
        ++bet;
        if (bet > 5 || bet > credits + winnings) bet = 1;
    } else if (chance(0.03)) {
        press('h', helpButton);
        if (mouse) clickAt(600, 300);
        else hl::append(hl::key(27));
    } else {
        press(' ', dealButton);
        stake = bet;
        next = Where::Holds;
    }
    arm();
}

void Bot::holds() {
    ++hands;
    // The bet was charged from the credits first, then from the winnings.
    int c = credits, w = winnings;
    if (c >= stake) c -= stake;
    else w -= stake - c, c = 0;
    if (::credits != c || ::winnings != w) return fail("the charge of the bet");
    credits = c, winnings = w;
    std::set<int> codes;
    for (int i = 0; i < 5; ++i) {
        if (hand[i] != 0 || discards[i] == 0) return fail("a dealt card is not in the discards");
        if (discards[i] == 53 && stake < 3) return fail("the joker below stake 3");
        codes.insert(discards[i]);
    }
    if (codes.size() != 5) return fail("a code twice in the first deal");
    std::vector<std::uint8_t> panels = pixelsOf(130, 5, 612, 45);
    drawMoney();
    if (pixelsOf(130, 5, 612, 45) != panels) return fail("the money panels do not show the money");
    if (chance(0.1)) press(' ', dealButton);  // nothing held yet: nothing happens
    keep = 0;
    while (keep == 0) keep = std::uniform_int_distribution<>(0, 31)(rng);
    for (int p = 0; p < 5; ++p)
        if (keep & (1 << p)) press('1' + p, static_cast<ButtonId>(p + 1));
    press(' ', dealButton, false);
    hl::append(hl::check([] { bot->captureFinalHand(); }, hl::Wait::Delay));
}

// Runs at every pause of the second deal until the replacements are all on the table.
void Bot::captureFinalHand() {
    int held = __builtin_popcount(keep), inHand = 0, slots = 0;
    for (int k = 0; k < 10; ++k) slots += HandTable[k] != 0;
    for (int i = 0; i < 5; ++i) inHand += hand[i] != 0;
    if (inHand < 5 || slots != 5 + (5 - held)) {
        hl::append(hl::check([] { bot->captureFinalHand(); }, hl::Wait::Delay));
        return;
    }
    std::set<int> codes;
    for (int k = 0; k < 10; ++k)
        if (HandTable[k] != 0) codes.insert(HandTable[k]);
    if (codes.size() != static_cast<std::size_t>(slots)) return fail("a replacement repeats a card");
    for (int i = 0; i < 5; ++i) {
        finalHand[i] = hand[i];
        bool heldHere = keep & (1 << i);
        if (heldHere != (discards[i] == 0)) return fail("held and replaced cards mixed up");
    }
    afterHand();
}

void Bot::afterHand() {
    amount = rules::multiplier(finalHand, stake) * stake;
    if (amount == 0) next = credits + winnings > 0 ? Where::BeforeDeal : Where::GameOver;
    else if (amount > 100) collect(amount);
    else next = Where::Offer;
    arm();
}

void Bot::collect(int won) {
    int room = winningsCap - winnings, counted = std::min(won, room);
    capped += won > room;
    winnings += counted;
    collected = true, countedUp = counted > 0;
    next = Where::BeforeDeal;
}

// Nothing redraws the money between a collection and the next deal, so the panels show what
// the count left: the credits as the charge drew them, and the account's winnings as the
// count's last step wrote them, white without a copy. A count stopped at the cap before its
// first step left the winnings as the charge drew them too.
bool Bot::panelsShowTheAccount() const {
    std::vector<std::uint8_t> shown = pixelsOf(130, 5, 612, 45);
    drawMoney();  // the game's money is the account's here
    if (countedUp) {
        setfillstyle(SOLID_FILL, 9);
        bar(winningsWipe.left, winningsWipe.top, winningsWipe.right, winningsWipe.bottom);
        settextstyle(SMALL_FONT, HORIZ_DIR, 7);
        settextjustify(RIGHT_TEXT, TOP_TEXT);
        setcolor(15);
        outtextxy(575, 15, amountText(winnings).digits);
        settextjustify(LEFT_TEXT, TOP_TEXT);
    }
    return pixelsOf(130, 5, 612, 45) == shown;
}

void Bot::offer() {
    if (chance(0.03)) {
        press('h', helpButton);
        if (mouse) clickAt(600, 300);
        else hl::append(hl::key(27));
    } else if (chance(0.6)) {
        press('t', doubleUpButton);
        next = Where::Guess;
    } else {
        press('v', collectButton);
        collect(amount);
    }
    arm();
}

void Bot::guess() {
    ++doubles;
    int rank = rules::rankOf(hand[2]);
    bool small = chance(0.5);
    press(small ? 'a' : 's', small ? smallButton : bigButton);
    bool wins = small ? rank < 7 || rank == 15 : rank > 7;
    if (!wins) {
        amount = 0;
        next = credits + winnings > 0 ? Where::BeforeDeal : Where::GameOver;
    } else if ((amount *= 2) > 100) {
        collect(amount);
    } else {
        next = Where::Offer;
    }
    arm();
}

// Plays games from the main menu until the bot has played its hands.
void playFromMenu(Bot& b, long seconds) {
    bot = &b;
    hl::Config config;
    config.startSeconds = seconds;
    menuChoice = 0;
    hl::start(config, {});
    b.arm();
    auto outcome = hl::run([&] {
        if (b.mouse) mouseEnabled = 1;
        runProgram();
    });
    EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
    bot = nullptr;
}

class WholeGames : public ::testing::Test {
protected:
    void SetUp() override { resetProgramState(); }
};

struct Totals {
    long hands = 0, gameOvers = 0, doubles = 0;
};

// Plays sessions of games from the menu, one bot and clock a seed, and adds up what happened.
Totals playSessions(bool mouse, unsigned firstSeed, unsigned sessions, int hands, long seconds) {
    Totals t;
    for (unsigned seed = firstSeed; seed < firstSeed + sessions; ++seed) {
        SCOPED_TRACE(seed);
        resetProgramState();
        Bot b{std::mt19937(seed), mouse, hands};
        playFromMenu(b, seconds + seed * 1000L);
        EXPECT_FALSE(b.failed);
        EXPECT_GE(b.hands, hands);
        t.hands += b.hands, t.gameOvers += b.gameOvers, t.doubles += b.doubles;
    }
    std::printf("%ld hands, %ld GAME OVERs, %ld double-ups\n", t.hands, t.gameOvers, t.doubles);
    return t;
}

TEST_F(WholeGames, ByKeysTheMoneyAlwaysAddsUp) {
    Totals t = playSessions(false, 1, 6, 1000, 1'800'000'000);
    EXPECT_GT(t.gameOvers, 0);
    EXPECT_GT(t.doubles, 250);
}

TEST_F(WholeGames, ByMouseTheMoneyAlwaysAddsUp) {
    Totals t = playSessions(true, 11, 4, 1000, 1'700'000'000);
    EXPECT_GT(t.doubles, 130);
}

// A resumed game close to the cap: every collection stops there, and the bot's account with it.
TEST_F(WholeGames, WinningsStopAtTheCap) {
    int capped = 0;
    for (unsigned seed = 21; seed <= 26; ++seed) {
        SCOPED_TRACE(seed);
        resetProgramState();
        Bot b{std::mt19937(seed), false, 60};
        b.viaMenu = false;
        b.next = Where::BeforeDeal;
        b.credits = 0, b.winnings = winningsCap - 2, b.bet = 5;
        bot = &b;
        hl::Config config;
        config.startSeconds = 1'750'000'000 + seed * 1000;
        hl::start(config, {});
        b.arm();
        credits = 0, winnings = static_cast<std::int16_t>(winningsCap - 2), bet = 5;
        auto outcome = hl::run([] {
            startAsTheProgramDoes();
            playGame(1);
            chooseMenuItem();
        });
        EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
        EXPECT_FALSE(b.failed);
        EXPECT_LE(winnings, winningsCap);
        capped += b.capped;
        bot = nullptr;
    }
    EXPECT_GT(capped, 0) << "some collection reached the cap";
}

}  // namespace
