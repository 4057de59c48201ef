// The double-up game: a win is offered for small/big guesses, then counted into winnings.
#pragma once

#include <cstdint>

// Shows the win, offers doubling while it is 1..100, and adds what remains to winnings
// (never past the cap). A win of 0 only clears the message line.
void offerDoubleUp(std::int16_t win);
// One small/big guess on a fresh card: win becomes twice itself when right, 0 when wrong.
void guessSmallOrBig(std::int16_t& win);
// While the double-up waits for a choice, the buttons that act there as bits by ButtonId
// (bit id); 0 at any other time. The page's pad greys the others.
extern unsigned choiceButtons;
