// The kinds of hand a chart is made of, and which of them a deal has, with their holds.
#include "odds/strategy.h"

#include <algorithm>
#include <array>
#include <bit>

#include "odds/oddstables.h"

namespace {

// The made hands that are held whole. Four of a kind is not, since its fifth card may go;
// five of a kind has a line of its own, as only the joker makes it.
constexpr std::uint16_t flushOrBetter = made(straightFlush) | made(fullHouse) | made(flush);
constexpr std::uint16_t straightOrBetter = flushOrBetter | made(straight);

// The candidates for the chart's lines; the derivation leaves out those that do not pay
// their place. Rows that differ only in their straights overlap on purpose: a coarse row
// takes one line where the fine ones would take several.
// clang-format off
constexpr HandKind handKinds[] = {
    // name                                           cards joker      shape       made                 suited fewest most
    {"viitoset",                                          5, eitherWay, oneRank,    0,                   false, 0, 0},
    {"värisuora",                                         5, eitherWay, madeHand,   made(straightFlush), false, 0, 0},
    {"suora, väri, täyskäsi tai värisuora",               5, eitherWay, madeHand,   straightOrBetter,    false, 0, 0},
    {"väri, täyskäsi tai värisuora",                      5, eitherWay, madeHand,   flushOrBetter,       false, 0, 0},
    {"neloset",                                           4, eitherWay, oneRank,    0,                   false, 0, 0},
    {"täyskäsi",                                          5, eitherWay, madeHand,   made(fullHouse),     false, 0, 0},
    {"väri",                                              5, eitherWay, madeHand,   made(flush),         false, 0, 0},
    {"suora",                                             5, eitherWay, madeHand,   made(straight),      false, 0, 0},
    {"kolmoset",                                          3, eitherWay, oneRank,    0,                   false, 0, 0},
    {"kaksi paria",                                       4, noJoker,   twoRanks,   0,                   false, 0, 0},
    {"pari",                                              2, noJoker,   oneRank,    0,                   false, 0, 0},
    {"neljä värisuoraan (2 suoraa)",                      4, noJoker,   inSequence, 0,                   true,  2, 2},
    {"neljä värisuoraan (1 suora)",                       4, noJoker,   inSequence, 0,                   true,  1, 1},
    {"neljä värisuoraan (1–2 suoraa)",                    4, noJoker,   inSequence, 0,                   true,  1, 2},
    {"neljä samaa maata",                                 4, noJoker,   inSequence, 0,                   true,  0, 2},
    {"neljä suoraan (2 suoraa)",                          4, noJoker,   inSequence, 0,                   false, 2, 2},
    {"neljä suoraan (1 suora)",                           4, noJoker,   inSequence, 0,                   false, 1, 1},
    {"kolme värisuoraan (3 suoraa)",                      3, noJoker,   inSequence, 0,                   true,  3, 3},
    {"kolme värisuoraan (2 suoraa)",                      3, noJoker,   inSequence, 0,                   true,  2, 2},
    {"kolme värisuoraan (1 suora)",                       3, noJoker,   inSequence, 0,                   true,  1, 1},
    {"kolme värisuoraan (2–3 suoraa)",                    3, noJoker,   inSequence, 0,                   true,  2, 3},
    {"kolme värisuoraan (1–3 suoraa)",                    3, noJoker,   inSequence, 0,                   true,  1, 3},
    {"kolme samaa maata",                                 3, noJoker,   inSequence, 0,                   true,  0, 3},
    {"kolme suoraan (3 suoraa)",                          3, noJoker,   inSequence, 0,                   false, 3, 3},
    {"kolme suoraan (2 suoraa)",                          3, noJoker,   inSequence, 0,                   false, 2, 2},
    {"kolme suoraan (1 suora)",                           3, noJoker,   inSequence, 0,                   false, 1, 1},
    {"kolme suoraan (2–3 suoraa)",                        3, noJoker,   inSequence, 0,                   false, 2, 3},
    {"kaksi värisuoraan (4 suoraa)",                      2, noJoker,   inSequence, 0,                   true,  4, 4},
    {"kaksi värisuoraan (3 suoraa)",                      2, noJoker,   inSequence, 0,                   true,  3, 3},
    {"kaksi värisuoraan (2 suoraa)",                      2, noJoker,   inSequence, 0,                   true,  2, 2},
    {"kaksi värisuoraan (1 suora)",                       2, noJoker,   inSequence, 0,                   true,  1, 1},
    {"kaksi värisuoraan (3–4 suoraa)",                    2, noJoker,   inSequence, 0,                   true,  3, 4},
    {"kaksi värisuoraan (2–4 suoraa)",                    2, noJoker,   inSequence, 0,                   true,  2, 4},
    {"kaksi samaa maata",                                 2, noJoker,   inSequence, 0,                   true,  0, 4},
    {"kaksi suoraan (4 suoraa)",                          2, noJoker,   inSequence, 0,                   false, 4, 4},
    {"kaksi suoraan (3 suoraa)",                          2, noJoker,   inSequence, 0,                   false, 3, 3},
    {"kaksi suoraan (2 suoraa)",                          2, noJoker,   inSequence, 0,                   false, 2, 2},
    {"kaksi suoraan (1 suora)",                           2, noJoker,   inSequence, 0,                   false, 1, 1},
    {"kaksi suoraan (3–4 suoraa)",                        2, noJoker,   inSequence, 0,                   false, 3, 4},
    {"yksi kortti (5 suoraa)",                            1, noJoker,   inSequence, 0,                   false, 5, 5},
    {"yksi kortti (4 suoraa)",                            1, noJoker,   inSequence, 0,                   false, 4, 4},
    {"yksi kortti (3 suoraa)",                            1, noJoker,   inSequence, 0,                   false, 3, 3},
    {"yksi kortti (2 suoraa)",                            1, noJoker,   inSequence, 0,                   false, 2, 2},
    {"yksi kortti (4–5 suoraa)",                          1, noJoker,   inSequence, 0,                   false, 4, 5},
    {"jokeri ja kolme värisuoraan (3 suoraa)",            4, withJoker, inSequence, 0,                   true,  3, 3},
    {"jokeri ja kolme värisuoraan (2 suoraa)",            4, withJoker, inSequence, 0,                   true,  2, 2},
    {"jokeri ja kolme värisuoraan (1 suora)",             4, withJoker, inSequence, 0,                   true,  1, 1},
    {"jokeri ja kolme värisuoraan (2–3 suoraa)",          4, withJoker, inSequence, 0,                   true,  2, 3},
    {"jokeri ja kolme värisuoraan (1–3 suoraa)",          4, withJoker, inSequence, 0,                   true,  1, 3},
    {"jokeri ja kolme samaa maata",                       4, withJoker, inSequence, 0,                   true,  0, 3},
    {"jokeri ja kolme suoraan (3 suoraa)",                4, withJoker, inSequence, 0,                   false, 3, 3},
    {"jokeri ja kolme suoraan (2 suoraa)",                4, withJoker, inSequence, 0,                   false, 2, 2},
    {"jokeri ja kolme suoraan (1 suora)",                 4, withJoker, inSequence, 0,                   false, 1, 1},
    {"jokeri ja kolme suoraan (2–3 suoraa)",              4, withJoker, inSequence, 0,                   false, 2, 3},
    {"jokeri ja kaksi värisuoraan (4 suoraa)",            3, withJoker, inSequence, 0,                   true,  4, 4},
    {"jokeri ja kaksi värisuoraan (3 suoraa)",            3, withJoker, inSequence, 0,                   true,  3, 3},
    {"jokeri ja kaksi värisuoraan (2 suoraa)",            3, withJoker, inSequence, 0,                   true,  2, 2},
    {"jokeri ja kaksi värisuoraan (1 suora)",             3, withJoker, inSequence, 0,                   true,  1, 1},
    {"jokeri ja kaksi värisuoraan (3–4 suoraa)",          3, withJoker, inSequence, 0,                   true,  3, 4},
    {"jokeri ja kaksi värisuoraan (2–4 suoraa)",          3, withJoker, inSequence, 0,                   true,  2, 4},
    {"jokeri ja kaksi samaa maata",                       3, withJoker, inSequence, 0,                   true,  0, 4},
    {"jokeri ja kaksi suoraan (4 suoraa)",                3, withJoker, inSequence, 0,                   false, 4, 4},
    {"jokeri ja kaksi suoraan (3 suoraa)",                3, withJoker, inSequence, 0,                   false, 3, 3},
    {"jokeri ja kaksi suoraan (2 suoraa)",                3, withJoker, inSequence, 0,                   false, 2, 2},
    {"jokeri ja kaksi suoraan (1 suora)",                 3, withJoker, inSequence, 0,                   false, 1, 1},
    {"jokeri ja kaksi suoraan (3–4 suoraa)",              3, withJoker, inSequence, 0,                   false, 3, 4},
    {"jokeri ja yksi kortti (5 suoraa)",                  2, withJoker, inSequence, 0,                   false, 5, 5},
    {"jokeri ja yksi kortti (4 suoraa)",                  2, withJoker, inSequence, 0,                   false, 4, 4},
    {"jokeri ja yksi kortti (3 suoraa)",                  2, withJoker, inSequence, 0,                   false, 3, 3},
    {"jokeri ja yksi kortti (2 suoraa)",                  2, withJoker, inSequence, 0,                   false, 2, 2},
    {"jokeri ja yksi kortti (4–5 suoraa)",                2, withJoker, inSequence, 0,                   false, 4, 5},
    {"jokeri yksin",                                      1, withJoker, inSequence, 0,                   false, 0, 10},
    {"yksi kortti",                                       1, noJoker,   inSequence, 0,                   false, 0, 10},
};
// clang-format on

constexpr int rankCount = 13;

// The ranks of each straight, bit 0 the ace; the last one is ten to ace.
constexpr std::uint16_t straightRanks(int low) {
    return static_cast<std::uint16_t>(low < 9 ? 0x1Fu << low : (0xFu << 9) | 1u);
}

constexpr int straightCount = 10;
constexpr unsigned allStraights = (1u << straightCount) - 1;

// For each rank, the straights (bit = lowest rank of the straight) that hold it.
constexpr std::array<std::uint16_t, rankCount> makeStraightsOfRank() {
    std::array<std::uint16_t, rankCount> s{};
    for (int low = 0; low < straightCount; ++low)
        for (int r = 0; r < rankCount; ++r)
            if (straightRanks(low) & (1u << r)) s[r] = static_cast<std::uint16_t>(s[r] | (1u << low));
    return s;
}
constexpr std::array<std::uint16_t, rankCount> straightsOfRank = makeStraightsOfRank();

// The straights that hold every rank of the mask (all of them for none), as bits.
unsigned straightsHolding(unsigned rankMask) {
    unsigned s = allStraights;
    for (unsigned m = rankMask; m != 0; m &= m - 1) s &= straightsOfRank[std::countr_zero(m)];
    return s;
}

// The straights that hold any rank of the mask, as bits.
unsigned straightsTouching(unsigned rankMask) {
    unsigned s = 0;
    for (unsigned m = rankMask; m != 0; m &= m - 1) s |= straightsOfRank[std::countr_zero(m)];
    return s;
}

// What the held cards of one mask are, and what the discards take from them.
struct HeldCards {
    bool joker;
    int plain;          // cards other than the joker
    int ranks;          // different ranks among them
    int mostOfARank;    // the most cards of one rank
    bool suited;        // all of one suit
    int suit;           // theirs, -1 for none
    unsigned rankMask;  // bit rank - 1
    int straights;      // the straights that hold all the ranks
    int liveStraights;  // of them, those that hold no rank thrown away
    int thrownOfSuit;   // discards of the suit of suited held cards
};

// The held cards of the mask, the joker aside.
HeldCards heldCards(const int* cards, unsigned mask) {
    HeldCards h{};
    int ofRank[rankCount] = {};
    h.suited = true;
    h.suit = -1;
    for (int i = 0; i < handSize; ++i) {
        if (!(mask & (1u << i)) || cards[i] == jokerCard) {
            h.joker = h.joker || (mask & (1u << i));
            continue;
        }
        ++h.plain;
        int rank = cards[i] / suitCount;
        h.mostOfARank = std::max(h.mostOfARank, ++ofRank[rank]);
        h.rankMask |= 1u << rank;
        if (h.suit >= 0 && h.suit != cards[i] % suitCount) h.suited = false;
        h.suit = cards[i] % suitCount;
    }
    h.ranks = std::popcount(h.rankMask);
    return h;
}

// The held cards of the mask with what its discards take from them.
HeldCards heldAndThrown(const int* cards, unsigned mask) {
    HeldCards h = heldCards(cards, mask);
    unsigned thrownRanks = 0;
    for (int i = 0; i < handSize; ++i) {
        if ((mask & (1u << i)) || cards[i] == jokerCard) continue;
        thrownRanks |= 1u << (cards[i] / suitCount);
        h.thrownOfSuit += h.suited && cards[i] % suitCount == h.suit;
    }
    unsigned holding = straightsHolding(h.rankMask);
    h.straights = std::popcount(holding);
    h.liveStraights = std::popcount(holding & ~straightsTouching(thrownRanks & ~h.rankMask));
    return h;
}

// Whether the held cards make the kind (the size is checked by the caller).
bool makesKind(const HandKind& k, const HeldCards& h, HandCategory dealt) {
    if ((k.joker == noJoker && h.joker) || (k.joker == withJoker && !h.joker)) return false;
    switch (k.shape) {
        case madeHand: return (k.made & made(dealt)) != 0;
        case oneRank: return h.plain >= 2 && h.ranks == 1;
        case twoRanks: return h.ranks == 2 && h.mostOfARank == 2;
        case inSequence: {
            if (h.ranks != h.plain || (k.suited && !h.suited)) return false;
            return h.straights >= k.fewest && h.straights <= k.most;
        }
    }
    return false;
}

// Which of the holds that make one kind the chart takes, the largest first: the one in the
// most straights; then the one that throws away the fewest cards of its suit; then the one
// whose straights hold the fewest ranks thrown away; then the higher cards (ace above king).
// Measured: this order of the rules loses the least of those tried.
unsigned preference(const HeldCards& h) {
    unsigned high = (h.rankMask >> 1) | ((h.rankMask & 1u) << 12);
    auto straights = static_cast<unsigned>(h.straights), live = static_cast<unsigned>(h.liveStraights);
    auto suitKept = static_cast<unsigned>(4 - h.thrownOfSuit);
    return straights << 20 | suitKept << 16 | live << 13 | high;
}

constexpr int kindTotal = static_cast<int>(std::size(handKinds));

// The kinds in order of the cards they hold: those of k cards are kinds[start[k]..start[k + 1]).
struct KindsBySize {
    std::array<std::uint8_t, kindTotal> kinds;
    std::array<int, handSize + 2> start;
};

constexpr KindsBySize sortKindsBySize() {
    KindsBySize s{};
    int n = 0;
    for (int size = 0; size <= handSize; ++size) {
        s.start[size] = n;
        for (int k = 0; k < kindTotal; ++k)
            if (handKinds[k].cards == size) s.kinds[n++] = static_cast<std::uint8_t>(k);
    }
    s.start[handSize + 1] = n;
    return s;
}
constexpr KindsBySize kindsBySize = sortKindsBySize();
static_assert(kindTotal <= maxKinds, "KindMatches holds every kind");

}  // namespace

int kindCount() { return kindTotal; }

const HandKind& handKind(int kind) { return handKinds[kind]; }

int matchKinds(const int* cards, HandCategory dealt, const HoldValues& values, KindMatches& matches) {
    std::array<KindMatch, kindTotal> best{};
    std::array<unsigned, kindTotal> bestKey{};
    for (unsigned mask = 1; mask < 32; ++mask) {
        HeldCards h = heldAndThrown(cards, mask);
        unsigned key = preference(h);
        for (int i = kindsBySize.start[holdSizes[mask]]; i < kindsBySize.start[holdSizes[mask] + 1]; ++i) {
            int k = kindsBySize.kinds[i];
            if (!makesKind(handKinds[k], h, dealt)) continue;
            if (best[k].mask == 0 || key > bestKey[k]) {
                best[k] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(mask), values[mask]};
                bestKey[k] = key;
            }
        }
    }
    int count = 0;
    for (const KindMatch& m : best)
        if (m.mask != 0) matches[count++] = m;
    return count;
}

int firstLine(const std::vector<std::uint8_t>& lines, const KindMatches& matches, int count) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (int m = 0; m < count; ++m)
            if (matches[m].kind == lines[i]) return static_cast<int>(i);
    return -1;
}
