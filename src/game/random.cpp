// Random numbers scaled as the game has always scaled them, so a seed gives the same cards.
#include "game/random.h"

#include <cstdint>

#include "platform/platform.h"

int randomUpTo(int n) { return scaleRandom(platform::rand(), n); }

void seedFromClock() { platform::srand(static_cast<unsigned>(platform::time(nullptr))); }
