// The multiplier of a hand, found by the game's own sequence of tests on sorted ranks and
// suits. Every step runs, and a later step that pays overrides an earlier one.
#include "game/evaluate.h"

#include <utility>

#include "game/state.h"

namespace {

constexpr std::int16_t jokerRank = 15;
constexpr std::int16_t aceLow = 1, aceHigh = 14;

// Sorts five values by walking forward and stepping back after every swap.
void sortFive(std::int16_t* e) {
    int k = 0;
    while (k < 4) {
        if (e[k] > e[k + 1]) {
            std::swap(e[k], e[k + 1]);
            if (k > 0) --k;
        } else {
            ++k;
        }
    }
}

// Every rank `from` becomes `to`, then both groups are sorted again.
void renameRank(std::int16_t from, std::int16_t to) {
    for (int k = 0; k < 5; ++k)
        if (ranks[k] == from) ranks[k] = to;
    sortRanksAndSuits(ranks);
}

// Five ranks in a row, or the joker with four ranks that fit in five in a row.
bool looksStraight(const std::int16_t* r) {
    if (r[0] == r[4] - 4) return true;
    return r[4] == jokerRank && (r[0] == r[3] - 4 || r[0] == r[3] - 3);
}

}  // namespace

void sortRanksAndSuits(std::int16_t* p) {
    sortFive(p);
    sortFive(p + 5);
}

std::int16_t evaluateHand() {
    const std::int16_t* r = ranks;
    const std::int16_t* s = suits;
    std::int16_t m = 0;
    std::int16_t straightFlushCount = 0;        // 1 after a straight, 2 with a flush as well
    const std::int16_t sets = bet < 3 ? 3 : 2;  // two pairs and three of a kind
    auto straight = [&] {
        if (looksStraight(r)) m = 4, straightFlushCount = 1;
    };
    sortRanksAndSuits(ranks);
    straight();
    renameRank(aceLow, aceHigh);
    straight();
    renameRank(aceHigh, aceLow);
    for (int k = 0; k < 4; ++k)
        if (r[k] == r[k + 1]) m = 0, straightFlushCount = 0;  // equal ranks undo a straight
    if (r[0] == r[1] && (r[2] == r[3] || r[3] == r[4])) m = sets;
    if (r[1] == r[2] && r[3] == r[4]) m = sets;
    for (int k = 0; k < 3; ++k)
        if (r[k] == r[k + 1] && (r[k] == r[k + 2] || r[4] == jokerRank)) m = sets;
    if (s[0] == s[3] && (s[0] == s[4] || r[4] == jokerRank)) m = 5, ++straightFlushCount;
    if (r[0] == r[2] && r[3] == r[4]) m = 10;
    if (r[0] == r[1] && r[2] == r[3] && (r[4] == r[2] || r[4] == jokerRank)) m = 10;
    if (r[0] == r[3] || r[1] == r[4]) m = 15;
    if (r[4] == jokerRank && (r[0] == r[2] || r[1] == r[3])) m = 15;
    if (straightFlushCount == 2) m = 30;
    if (r[0] == r[3] && r[4] == jokerRank) m = 40;
    return m;
}
