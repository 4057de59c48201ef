// The double-up game and the collection of a win into the winnings.
#include "game/doubleup.h"

#include <algorithm>

#include "game/cards.h"
#include "game/random.h"
#include "game/state.h"
#include "help/help.h"
#include "input/input.h"
#include "platform/platform.h"
#include "view/amount.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/tables/topbar.h"

using namespace platform;

unsigned choiceButtons = 0;

namespace {

constexpr std::int16_t offerLimit = 100;  // a larger amount is collected at once
constexpr int flashColour = 37;           // the table during the count of a big win
constexpr int tableValue = 3;

// A key of the keyboard and the button it stands for in one wait.
struct ChoiceKey {
    int key;
    ButtonId button;
};
constexpr ChoiceKey offerKeys[] = {{keyDoubleUp, doubleUpButton},
                                   {keyCollect, collectButton},
                                   {keyHelp, helpButton}};
constexpr ChoiceKey guessKeys[] = {{keySmall, smallButton}, {keyBig, bigButton}, {keyHelp, helpButton}};

// The message line as the double-up paints it: a bar of colour 12 under black text.
void paintMessageLine(const char* text, int rightX) {
    setfillstyle(SOLID_FILL, 12);
    setcolor(1);
    settextstyle(SMALL_FONT, HORIZ_DIR, 8);
    bar(0, 358, 639, 385);
    outtextxy(rightX, 358, text);
}

// Where a count on the message line writes its amount: the wipe bar and the right end x.
struct CountPlace {
    int left, top, right, bottom, x;
};
constexpr CountPlace offerCount = {140, 360, 181, 382, 180};
constexpr CountPlace guessCount = {10, 360, 62, 380, 60};

// One step of a count: the amount over its wipe bar, its sound, and a pause.
void countStep(const CountPlace& p, int amount, unsigned pauseMs) {
    setfillstyle(SOLID_FILL, 12);
    bar(p.left, p.top, p.right, p.bottom);
    outtextxy(p.x, 358, amountText(amount).digits);
    playCountSound();
    delay(pauseMs);
}

// Waits until the player picks one of the three choices, by a left click alone on its
// button (mouse on) or by its key (mouse off); everything else is ignored.
ButtonId waitForChoice(const ChoiceKey (&choices)[3]) {
    if (mouseEnabled) showMouse();
    for (const ChoiceKey& c : choices) choiceButtons |= 1U << c.button;
    ButtonId picked = noButton;
    while (picked == noButton) {
        ButtonId b = noButton;
        if (mouseEnabled) {
            do readMouseState();
            while (mouseButtons != 1);
            b = buttonAt(mouseX, mouseY);
        } else {
            int k = readKey();
            for (const ChoiceKey& c : choices)
                if (c.key == k) b = c.button;
        }
        for (const ChoiceKey& c : choices)
            if (c.button == b) picked = b;
    }
    choiceButtons = 0;
    if (mouseEnabled) hideMouse();
    return picked;
}

// The choice of a wait; the help box opens and closes without ending the wait.
ButtonId choose(const ChoiceKey (&choices)[3], std::int16_t helpSituation) {
    ButtonId b;
    while ((b = waitForChoice(choices)) == helpButton) {
        showSituationHelp(helpSituation);
        settextjustify(RIGHT_TEXT, TOP_TEXT);
    }
    return b;
}

// Shows the offer with the win counted up; true when the player chose to double.
bool offer(std::int16_t win) {
    mouseButtons = 0;
    paintMessageLine("VOITIT     MK             TUPLAATKO?", 570);
    for (int n = 1; n <= win; ++n) countStep(offerCount, n, 1100 / win);
    return choose(offerKeys, 2) == doubleUpButton;
}

// Counts the win into the winnings panel, flashing the table for a win over the limit.
void collect(std::int16_t win) {
    // A big win counts down where the guess showed the doubled stake.
    int o = win > offerLimit ? 120 : 0;
    const CountPlace rest = {130 - o, 358, 180 - o, 380, 180 - o};
    if (win > offerLimit) {
        setpalette(0, flashColour);
        setpalette(3, flashColour);
    }
    // The winnings stop at the cap; the count stops with them.
    int counted = std::clamp(winningsCap - winnings, 0, static_cast<int>(win));
    for (int n = 1; n <= counted; ++n) {
        setfillstyle(SOLID_FILL, 9);
        bar(winningsWipe.left, winningsWipe.top, winningsWipe.right, winningsWipe.bottom);
        settextstyle(SMALL_FONT, HORIZ_DIR, 7);
        setcolor(15);
        outtextxy(575, 15, amountText(winnings + n).digits);
        settextstyle(SMALL_FONT, HORIZ_DIR, 8);
        setcolor(1);
        countStep(rest, win - n, 600 / win);
    }
    winnings = static_cast<std::int16_t>(winnings + counted);
}

}  // namespace

void offerDoubleUp(std::int16_t win) {
    clearMessageLine();
    if (win == 0) return;  // a hand that does not pay: no sound, no pause
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    bool collecting = false;
    while (win != 0 && !collecting && win <= offerLimit) {
        if (offer(win)) {
            pressButton(doubleUpButton);
            guessSmallOrBig(win);
        } else {
            collecting = true;
        }
    }
    collect(win);
    setpalette(0, tableValue);
    setpalette(3, tableValue);
    clearMessageLine();
    delay(300);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

void guessSmallOrBig(std::int16_t& win) {
    std::int16_t doubledStake = static_cast<std::int16_t>(2 * win);
    win = 0;
    settextstyle(SMALL_FONT, HORIZ_DIR, 8);
    setcolor(1);
    seedFromClock();
    // From bet 3 the card is one of 2..53: the joker can come, the ace of clubs cannot.
    hand[2] = static_cast<std::int16_t>(randomUpTo(52) + (bet > 2 ? 1 : 0));
    setfillstyle(SOLID_FILL, 3);
    bar(25, 218, 630, 370);
    paintMessageLine("MK PIENI=A,2,3,4,5,6 SUURI=8,9,1O,J,Q,K", 640);
    for (int n = 1; n <= doubledStake; ++n) countStep(guessCount, n, 400 / doubledStake);
    animateShuffle();
    putimage(150, 140, cardBackImage, COPY_PUT);
    delay(5);
    putimage(150, 140, cardBackImage, XOR_PUT);
    putimage(270, 220, cardBackImage, COPY_PUT);
    ButtonId guess = choose(guessKeys, 3);
    pressButton(guess);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    revealCard(2);
    std::int16_t rank = ranks[2];
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    bool small = rank < 7 || rank == 15, big = rank > 7;  // the joker is both, a 7 neither
    if ((guess == smallButton && small) || (guess == bigButton && big)) win = doubledStake;
    if (win == 0) playLostSound();
    nosound();
}
