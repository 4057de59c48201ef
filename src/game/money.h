// The money of a game and the count of held cards, shared by the game, its views and saving.
#pragma once

#include <cstdint>

extern std::int16_t credits;    // "PELIT": the money for stakes; 20 at start and in a new game
extern std::int16_t winnings;   // "VOITOT": the money won; 0 at start
extern std::int16_t bet;        // "PANOS": the stake of one hand, 1 to 5; 1 at start
extern std::int16_t heldCount;  // held cards in hold selection; also switches the deal blink
