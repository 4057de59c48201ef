// The deck picture and its saved copy, the card-back animations and the four speaker sweeps.
#pragma once

extern unsigned char* cardBackImage;  // the title screen's card back, put wherever one is shown

// Fills cardBackImage from the card back of the title screen, allocating it the first time.
void keepCardBack();
// The deck (one card back with its emblem) with its top left at (x, 70), 101 x 131 pixels.
void drawDeck(int x);
// 1 to 17 random flashes of the card back beside the deck, then the card back at (30, 70).
void animateShuffle();
// A card back dropping from the deck height to the card position index (0..4), then erased.
void animateDeal(int index);
// Takes the old hand off the table; does nothing when credits + bet is 20.
void animateCollect();
// The falling sweep of a card turned face up, 1400 Hz down.
void playCardSound();
// The falling sweep of a change of the bet, 5000 Hz down, 180 ms.
void playBetSound();
// The falling sweep of one step of a count, 2400 Hz down.
void playCountSound();
// The falling sweep of a lost double-up guess, 1500 Hz down.
void playLostSound();
