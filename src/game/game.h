// A game of hands from the first deal to GAME OVER or collecting.
#pragma once

#include <cstdint>

// Plays one game, a new one when resume is 0, else with the money as it is; ends with the
// title screen drawn again.
void playGame(std::int16_t resume);
// Sets the money of a new game (resume 0) or keeps it, and draws the game screen.
void startGame(std::int16_t resume);
// Empties the hand table and the held-card count.
void clearHand();
// The wait before a deal, where the bet can change: 1 to deal, 0 when the player collects.
std::int16_t waitForDeal();
// Takes the bet from the credits, then from the winnings.
void chargeBet();
// Hold selection: returns once at least one card is held and the player asks for the draw.
void chooseHolds();
// Holds the card at position 1..5, or releases it when it is held.
void toggleHold(std::int16_t position);
