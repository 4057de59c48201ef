// The deals told apart by suit symmetry. A deal is the set of ranks it holds in each suit;
// renaming the suits permutes these four masks, so a class is the four masks in descending
// order, and it stands for as many deals as the masks have distinct orderings.
#include <algorithm>
#include <bit>

#include "odds/oddstables.h"

namespace {

constexpr int rankCount = 13;

struct ClassBuilder {
    std::vector<std::uint16_t> masksOfSize[handSize + 1];  // ascending
    std::vector<SuitClass> classes;
    std::uint16_t masks[suitCount];
    bool joker;
};

int factorial(int n) { return n <= 1 ? 1 : n * factorial(n - 1); }

// 4! over the orderings of equal masks, which name the suits alike.
std::uint8_t dealsOfMasks(const std::uint16_t* masks) {
    int repeats = 1, run = 1;
    for (int s = 1; s <= suitCount; ++s) {
        if (s < suitCount && masks[s] == masks[s - 1]) {
            ++run;
        } else {
            repeats *= factorial(run);
            run = 1;
        }
    }
    return static_cast<std::uint8_t>(factorial(suitCount) / repeats);
}

// The class of the builder's masks, with its first deal: suit s holds the ranks of mask s.
SuitClass classOfMasks(const ClassBuilder& b) {
    SuitClass c{};
    std::uint64_t deck = 0;  // bit 4 * (rank - 1) + suit
    for (int s = 0; s < suitCount; ++s)
        for (unsigned m = b.masks[s]; m != 0; m &= m - 1)
            deck |= std::uint64_t{1} << (4 * std::countr_zero(m) + s);
    if (b.joker) deck |= std::uint64_t{1} << jokerCard;
    for (int n = 0; deck != 0; deck &= deck - 1)
        c.cards[n++] = static_cast<std::uint8_t>(std::countr_zero(deck));
    c.deals = dealsOfMasks(b.masks);
    return c;
}

// The masks of suits suit..3, each at most the one before, with left cards among them.
void addClasses(ClassBuilder& b, int suit, int left, unsigned atMost) {
    if (suit == suitCount) {
        b.classes.push_back(classOfMasks(b));
        return;
    }
    for (int size = suit == suitCount - 1 ? left : 0; size <= left; ++size) {
        for (std::uint16_t m : b.masksOfSize[size]) {
            if (m > atMost) break;
            b.masks[suit] = m;
            addClasses(b, suit + 1, left - size, m);
        }
    }
}

}  // namespace

std::vector<SuitClass> suitClasses(int deckSize) {
    ClassBuilder b;
    for (unsigned m = 0; m < (1u << rankCount); ++m)
        if (std::popcount(m) <= handSize)
            b.masksOfSize[std::popcount(m)].push_back(static_cast<std::uint16_t>(m));
    b.classes.reserve(deckSize > jokerCard ? 150891 : 134459);
    b.joker = false;
    addClasses(b, 0, handSize, (1u << rankCount) - 1);
    if (deckSize > jokerCard) {
        b.joker = true;
        addClasses(b, 0, handSize - 1, (1u << rankCount) - 1);
    }
    return b.classes;
}

void cardsOfClass(const SuitClass& c, int* cards) { std::copy(c.cards, c.cards + handSize, cards); }
