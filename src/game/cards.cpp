// The cards of a hand: decoding a code, and dealing without a card twice on the table.
#include "game/cards.h"

#include "game/random.h"
#include "game/state.h"
#include "platform/platform.h"
#include "view/cardface.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/paytable.h"

using namespace platform;

namespace {

constexpr int tableColour = 3;

int cardX(int i) { return 30 + 120 * i; }

// The table after the last hand: the first deal takes the old cards away, the second turns
// the discarded ones face down and clears their places.
void prepareTable(std::int16_t dealNumber) {
    if (dealNumber == 1) {
        clearMessageLine();
        animateCollect();
        return;
    }
    for (int i = 0; i < 5; ++i)
        if (hand[i] == 0) putimage(cardX(i), 220, cardBackImage, COPY_PUT);
    delay(20);
    for (int i = 0; i < 5; ++i)
        if (hand[i] == 0) bar(cardX(i), 220, cardX(i) + 100, 350);
}

// True when the code of slot i is also in another of the ten slots of hand and discards.
bool alreadyOnTable(int i) {
    for (int k = 0; k < 10; ++k)
        if (k != i && handTable[k] == handTable[i]) return true;
    return false;
}

// Draws a free code into hand slot i; returns true when the pay-table panel was cleared.
bool drawCode(int i) {
    bool panelCleared = false;
    do {
        if (i >= 3) {
            // Cards dealt to positions 4 and 5 fly across the panel.
            setfillstyle(SOLID_FILL, tableColour);
            bar(370, 58, 636, 210);
            panelCleared = true;
        }
        hand[i] = static_cast<std::int16_t>(randomUpTo(bet > 2 ? 53 : 52));
    } while (alreadyOnTable(i));
    return panelCleared;
}

}  // namespace

void revealCard(std::int16_t i) {
    std::int16_t code = hand[i];
    std::int16_t rank = code % 13;
    if (rank == 0) rank = 13;
    std::int16_t suit = (code - rank) / 13;
    if (suit == 4) rank = 15;
    drawCardFace(i, suit, rank);
    playCardSound();
    ranks[i] = rank;
    suits[i] = suit;
}

void dealCards(std::int16_t dealNumber) {
    setfillstyle(SOLID_FILL, tableColour);
    // An empty middle place means the table was last cleared; a face or back means cards.
    if (getpixel(273, 223) != tableColour) prepareTable(dealNumber);
    seedFromClock();
    animateShuffle();
    bool redrawPanel = false;
    for (std::int16_t i = 0; i < 5; ++i) {
        if (hand[i] != 0) continue;
        if (drawCode(i)) redrawPanel = true;
        animateDeal(i);
        revealCard(i);
    }
    putimage(30, 70, cardBackImage, COPY_PUT);
    if (redrawPanel) drawPayTable();
}
