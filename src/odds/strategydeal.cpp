// The holds of one deal counted by listing every draw of every hold. It needs none of the
// odds tables, so that one deal is answered in milliseconds from a cold start.
#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "game/evaluate.h"
#include "game/state.h"
#include "odds/oddstables.h"
#include "odds/strategy.h"

namespace {

constexpr int rankSets = 8568;  // five ranks of 14 (ace .. king, the joker) with repeats: C(18, 5)
constexpr int jokerRankIndex = 13;
constexpr std::size_t memoSize = std::size_t{2} * rankSets;  // without a flush, then with

// What five cards pay, found by the game's own evaluation once for each set of ranks with
// or without a flush (which is all that the evaluation reads of them).
struct HandMemo {
    std::int16_t bet;
    std::array<std::int8_t, memoSize> category;  // -1 while unknown
    std::array<std::int16_t, memoSize> multiplier;
};

int rankIndexOf(int card) { return card == jokerCard ? jokerRankIndex : card / suitCount; }

// The memo's entry for five odds cards, evaluated the first time it is needed.
int memoEntry(HandMemo& memo, const int* cards) {
    int r[handSize];
    for (int i = 0; i < handSize; ++i) r[i] = rankIndexOf(cards[i]);
    std::sort(r, r + handSize);
    int suit = -1;
    bool flushed = true;
    for (int i = 0; i < handSize; ++i) {
        if (cards[i] == jokerCard) continue;
        if (suit >= 0 && cards[i] % suitCount != suit) flushed = false;
        suit = cards[i] % suitCount;
    }
    int index = flushed ? rankSets : 0;
    for (int i = 0; i < handSize; ++i) index += static_cast<int>(choose(r[i] + i, i + 1));
    if (memo.category[index] >= 0) return index;
    for (int i = 0; i < handSize; ++i) {
        ranks[i] = static_cast<std::int16_t>(cards[i] == jokerCard ? 15 : cards[i] / suitCount + 1);
        suits[i] = static_cast<std::int16_t>(cards[i] == jokerCard ? 4 : cards[i] % suitCount);
    }
    bet = memo.bet;
    memo.multiplier[index] = evaluateHand();
    memo.category[index] = static_cast<std::int8_t>(categoryOfPay(memo.multiplier[index], r));
    return index;
}

// One hold being counted: its cards first, then the draws.
struct HoldCount {
    HandMemo& memo;
    const int* rest;  // the cards the deal left in the deck
    int restCount;
    int cards[handSize];
    HoldOutcome& out;
};

// Every way of filling cards[filled..4] from rest[from..], each final hand counted.
void countDraws(HoldCount& h, int from, int filled) {
    if (filled == handSize) {
        int e = memoEntry(h.memo, h.cards);
        ++h.out.counts[h.memo.category[e]];
        h.out.paySum += h.memo.multiplier[e];
        ++h.out.draws;
        return;
    }
    for (int i = from; i <= h.restCount - (handSize - filled); ++i) {
        h.cards[filled] = h.rest[i];
        countDraws(h, i + 1, filled + 1);
    }
}

// The odds cards of five codes in their positions; false when they are no deal of the bet.
bool dealtCards(const std::int16_t* codes, std::int16_t gameBet, int* cards) {
    if (gameBet < 1 || gameBet > 5) return false;
    for (int i = 0; i < handSize; ++i) {
        cards[i] = oddsCardOfCode(codes[i], gameBet);
        if (cards[i] < 0 || std::find(cards, cards + i, cards[i]) != cards + i) return false;
    }
    return true;
}

// One hold of the deal (a position mask) into out.
void countOneHold(const int* dealt, const int* rest, int restCount, unsigned mask, HandMemo& memo,
                  HoldOutcome& out) {
    HoldCount h{memo, rest, restCount, {}, out};
    int held = 0;
    for (int i = 0; i < handSize; ++i)
        if (mask & (1u << i)) h.cards[held++] = dealt[i];
    countDraws(h, 0, held);
}

}  // namespace

HandCategory categoryOfPay(std::int16_t m, const int* sortedRanks) {
    constexpr std::pair<std::int16_t, HandCategory> rows[] = {{0, noWin},        {4, straight},
                                                              {5, flush},        {10, fullHouse},
                                                              {15, fourOfAKind}, {30, straightFlush},
                                                              {40, fiveOfAKind}};
    for (auto [pay, category] : rows)
        if (pay == m) return category;
    int pairs = 0;
    for (int i = 0; i + 1 < handSize; ++i) pairs += sortedRanks[i] == sortedRanks[i + 1];
    bool trips = false;
    for (int i = 0; i + 2 < handSize; ++i) trips = trips || sortedRanks[i] == sortedRanks[i + 2];
    return pairs == 2 && !trips ? twoPairs : threeOfAKind;
}

// A count under way: the deal, the cards left in the deck, the next hold to count.
struct DealCount::State {
    int dealt[handSize];
    int rest[maxDeck];
    int restCount = 0;
    unsigned next = 32;  // no count begun
    HandMemo memo;
    DealOdds odds{};
};

DealCount::DealCount() : state_(std::make_unique<State>()) {}
DealCount::~DealCount() = default;

bool DealCount::start(const std::int16_t codes[5], std::int16_t gameBet) {
    State& s = *state_;
    s.odds = DealOdds{};
    s.next = 32;
    if (!dealtCards(codes, gameBet, s.dealt)) return false;
    s.memo.bet = gameBet;
    s.memo.category.fill(-1);
    s.restCount = 0;
    for (int card = 0; card < (gameBet > 2 ? maxDeck : maxDeck - 1); ++card)
        if (std::find(s.dealt, s.dealt + handSize, card) == s.dealt + handSize) s.rest[s.restCount++] = card;
    s.next = 1;
    return true;
}

bool DealCount::step(long long budgetDraws) {
    State& s = *state_;
    if (s.next > 31) return true;
    // The evaluation works in the hand table; the game may be mid-hand.
    std::array<std::int16_t, std::size_t{2} * handSize> saved;
    std::copy(ranks, ranks + saved.size(), saved.begin());
    std::int16_t savedBet = bet;
    long long listed = 0;
    do {
        countOneHold(s.dealt, s.rest, s.restCount, s.next, s.memo, s.odds.holds[s.next]);
        listed += s.odds.holds[s.next].draws;
    } while (++s.next <= 31 && listed < budgetDraws);
    std::copy(saved.begin(), saved.end(), ranks);
    bet = savedBet;
    if (s.next <= 31) return false;
    s.odds.valid = true;
    s.odds.best = static_cast<std::uint8_t>(bestOfHolds(s.odds.holds));
    return true;
}

const DealOdds& DealCount::odds() const { return state_->odds; }

DealOdds countDealDraws(const std::int16_t codes[5], std::int16_t gameBet) {
    DealCount count;
    if (!count.start(codes, gameBet)) return DealOdds{};
    count.step(std::numeric_limits<long long>::max());
    return count.odds();
}
