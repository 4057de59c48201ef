// The game loop: the money rules, the wait before a deal, hold selection and GAME OVER.
#include "game/game.h"

#include <algorithm>

#include "game/cards.h"
#include "game/doubleup.h"
#include "game/evaluate.h"
#include "game/state.h"
#include "help/help.h"
#include "history/history.h"
#include "input/input.h"
#include "odds/besthold.h"
#include "platform/platform.h"
#include "reportview/reportview.h"
#include "shell/title.h"
#include "training/training.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/paytable.h"
#include "view/tables/holdframe.h"

using namespace platform;

namespace {

constexpr int normalDealColour = 2;  // palette entry 2 after a wait: the deal button unlit
constexpr std::int16_t maxBet = 5;

// One input of a wait on the game screen: the button a left click alone chose (mouse on),
// or the key read (mouse off; with the mouse on only an F-key), and whether the right button
// alone was pressed.
struct Choice {
    ButtonId button;
    int key;
    bool right;
};

Choice nextChoice() {
    mouseButtons = 0;
    waitForInput();
    int key = mouseEnabled ? functionKey : readKey();
    setpalette(2, normalDealColour);
    ButtonId button = mouseButtons == 1 ? buttonAt(mouseX, mouseY) : noButton;
    return {button, key, mouseButtons == 2};
}

bool chose(const Choice& c, ButtonId button, int key) { return c.button == button || c.key == key; }

// The stake shown and sounded again after it changed.
void setBet(int value) {
    bet = static_cast<std::int16_t>(value);
    drawPayTable();
    playBetSound();
}

// The bet goes up by one, back to 1 after 5 or when the money does not cover it.
void raiseBet() {
    pressButton(betButton);
    int next = bet + 1;
    if (next > maxBet || next > credits + winnings) next = 1;
    setBet(next);
}

// The last hand stays on the table under "GAME OVER" until a key or a mouse button; the key
// stays unread for the main menu.
void showGameOver() {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 9);
    setcolor(5);
    outtextxy(60, 230, "GAME OVER");
    if (mouseEnabled) showMouse();
    do readMouseState();
    while (kbhit() == 0 && mouseButtons == 0);
    if (mouseEnabled) hideMouse();
}

// The game's own keys of the wait before a deal and of hold selection; others do nothing.
void actOnFunctionKey(const Choice& c) {
    if (c.key == keyF2) {
        switchTraining();
    } else if (c.key == keyF3) {
        HandRecord deal = dealtHand();
        showStrategyScreen(bet, choosingHolds ? deal.dealt : nullptr);
    } else if (c.key == keyF4 && !choosingHolds) {
        showStatisticsScreen();
    }
}

// One hand from the deal to the collection; false when the player collected before it.
bool playHand() {
    clearHand();
    if (waitForDeal() == 0) return false;
    chargeBet();
    dealCards(1);
    for (int i = 0; i < 5; ++i) {
        discards[i] = hand[i];
        hand[i] = 0;
    }
    chooseHolds();
    HandRecord record = dealtHand();
    dealCards(2);
    std::int16_t multiplier = evaluateHand();
    noteFinalHand(record, multiplier);
    std::int16_t before = winnings;
    offerDoubleUp(static_cast<std::int16_t>(multiplier * bet));
    recordHand(record, static_cast<std::int16_t>(winnings - before));
    if (trainingMode) noteTrainingHand(record);
    return true;
}

// F1: holds exactly the cards of the best hold and releases the others, with the frames and
// clicks of holding by hand, so the player sees the choice and can still change it.
void holdBest() {
    const std::uint8_t best = bestHold(dealtHand().dealt, bet);
    if (best == 0) return;
    for (int i = 0; i < 5; ++i) {
        bool held = hand[i] != 0, wanted = (best >> i) & 1;
        if (held != wanted) toggleHold(static_cast<std::int16_t>(i + 1));
    }
}

}  // namespace

void playGame(std::int16_t resume) {
    startGame(resume);
    beginTrainingGame();
    // Only a damaged saved game brings no money; it ends at once rather than deal for 0.
    bool collected = false;
    while (!collected && credits + winnings > 0) collected = !playHand();
    if (!collected) showGameOver();
    showTrainingSummary();
    drawTitleScreen();
}

void startGame(std::int16_t resume) {
    if (resume == 0) {
        winnings = 0;
        bet = 1;
        credits = 20;
    }
    cleardevice();
    setpalette(2, normalDealColour);
    drawGameScreen();
    drawDeck(30);
    drawMoney();
    drawPayTable();
    if (trainingMode) drawTrainingMark();
}

void clearHand() {
    for (int k = 19; k >= 0; --k) handTable[k] = 0;
    heldCount = 0;
}

std::int16_t waitForDeal() {
    // The bet never exceeds the money, and never leaves 1..5 whatever a saved game held.
    int covered = std::clamp(std::min<int>(bet, credits + winnings), 1, static_cast<int>(maxBet));
    if (covered != bet) setBet(covered);
    while (true) {
        heldCount = 1;  // the deal button blinks before a deal
        Choice c = nextChoice();
        if (chose(c, betButton, keyBet)) raiseBet();
        else if (chose(c, collectButton, keyCollect)) return 0;
        else if (chose(c, helpButton, keyHelp)) showSituationHelp(0);
        else if (chose(c, dealButton, keyDeal)) return 1;
        else actOnFunctionKey(c);
    }
}

void chargeBet() {
    pressButton(dealButton);
    if (credits >= bet) {
        credits = static_cast<std::int16_t>(credits - bet);
    } else {
        winnings = static_cast<std::int16_t>(winnings + credits);
        credits = 0;
        if (winnings >= bet) {
            winnings = static_cast<std::int16_t>(winnings - bet);
        } else {
            bet = winnings;
            winnings = 0;
        }
    }
    drawMoney();
}

void chooseHolds() {
    heldCount = 0;
    choosingHolds = true;
    // The hint, the training panel and the history's expected pays answer at once when the
    // deal's holds are counted now, while the player looks.
    prepareBestHold(bet);
    while (true) {
        Choice c = nextChoice();
        int position = c.button >= holdButton1 && c.button < holdButton1 + 5 ? c.button
                       : c.key >= keyHold1 && c.key <= keyHold5              ? c.key - keyHold1 + 1
                                                                             : 0;
        if (position != 0) {
            pressButton(static_cast<ButtonId>(position));
            toggleHold(static_cast<std::int16_t>(position));
        } else if (chose(c, helpButton, keyHelp)) {
            showSituationHelp(1);
        } else if (c.key == keyF1 || c.right) {
            holdBest();
        } else if (chose(c, dealButton, keyDeal) && heldCount != 0) {
            PanelChoice choice = checkHoldBeforeDraw();
            if (choice == PanelChoice::draw) break;
            if (choice == PanelChoice::takeBest) holdBest();
        } else {
            actOnFunctionKey(c);
        }
    }
    choosingHolds = false;
    pressButton(dealButton);
}

void toggleHold(std::int16_t position) {
    int i = position - 1, dx = 120 * i;
    if (discards[i] != 0) {
        ++heldCount;
        hand[i] = discards[i];
        discards[i] = 0;
        settextstyle(SMALL_FONT, HORIZ_DIR, 5);
        for (const FrameBar& f : holdFrame) {
            setfillstyle(SOLID_FILL, f.colour);
            bar(f.x1 + dx, f.y1, f.x2 + dx, f.y2);
        }
        sound(250);
        delay(30);
        sound(60);
        delay(30);
        nosound();
        setcolor(1);
        outtextxy(57 + dx, 363, "VALITTU");
        setcolor(15);
        outtextxy(56 + dx, 362, "VALITTU");
    } else {
        --heldCount;
        discards[i] = hand[i];
        hand[i] = 0;
        setfillstyle(SOLID_FILL, 0);  // index 0 shows as the table
        bar(45 + dx, 355, 118 + dx, 383);
    }
}
