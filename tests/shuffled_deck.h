// Shared by the history tests and bench: a deck of a stake's game in a random order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// The codes 1..52, or 1..53 with the joker from stake 3, shuffled.
inline std::vector<std::int16_t> shuffledDeck(std::mt19937& rng, int stake) {
    std::vector<std::int16_t> deck;
    for (int c = 1; c <= (stake > 2 ? 53 : 52); ++c) deck.push_back(static_cast<std::int16_t>(c));
    std::shuffle(deck.begin(), deck.end(), rng);
    return deck;
}
