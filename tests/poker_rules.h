// The pay table read from counts of ranks and suits: a second reading of the rules, kept
// apart from the game's own evaluation so that the tests can hold one against the other.
#pragma once

#include <array>

namespace rules {

constexpr int joker = 53;

// Rank 1..13 of a code of the ordinary deck, 15 for the joker; suit 0..3, 4 for the joker.
inline int rankOf(int code) { return code == joker ? 15 : (code - 1) % 13 + 1; }
inline int suitOf(int code) { return code == joker ? 4 : (code - 1) / 13; }

// What five cards pay at a stake, as a multiplier.
inline int multiplier(const std::array<int, 5>& codes, int stake) {
    bool withJoker = false;
    int rankCount[15] = {}, suitCount[4] = {}, plain = 0;
    for (int c : codes) {
        if (c == joker) {
            withJoker = true;
            continue;
        }
        ++rankCount[rankOf(c)];
        ++suitCount[suitOf(c)];
        ++plain;
    }
    int pairs = 0, triples = 0, quads = 0;
    for (int r = 1; r <= 13; ++r) {
        pairs += rankCount[r] == 2;
        triples += rankCount[r] == 3;
        quads += rankCount[r] == 4;
    }
    bool distinct = pairs + triples + quads == 0;
    bool flush = false;
    for (int n : suitCount) flush = flush || n == plain;
    // Every plain rank inside one window of five in a row; the ace may stand low or high.
    bool straight = false;
    for (int low = 1; low <= 10 && distinct; ++low) {
        bool inside = true;
        for (int r = 1; r <= 13; ++r)
            if (rankCount[r] && !((r >= low && r < low + 5) || (r == 1 && low == 10))) inside = false;
        straight = straight || inside;
    }
    int sets = stake < 3 ? 3 : 2;
    if (withJoker && quads) return 40;
    if (straight && flush) return 30;
    if (quads || (withJoker && triples)) return 15;
    if ((triples && pairs) || (withJoker && pairs == 2)) return 10;
    if (flush) return 5;
    if (straight) return 4;
    if (triples || pairs == 2 || (withJoker && pairs == 1)) return sets;
    return 0;
}

}  // namespace rules
