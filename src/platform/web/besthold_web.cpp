// The best hold in the page, which has one thread: the tables that the window builds on all
// cores would take the page about a second, a pause in the player's wait. So the holds of each
// deal are counted on their own, as --advise counts them, while the player looks at the cards:
// hold selection begins the count, and the web host runs it a step (about 10 ms) at a time in
// its waits for input, between the browser's events. F1 or the hand's history line finishes
// a count still under way. The page links this file in place of src/odds/besthold.cpp.
#include <algorithm>

#include "game/state.h"
#include "odds/besthold.h"
#include "odds/strategy.h"
#include "platform/web/web_host.h"

namespace {

// Draws listed in one step: a hold of one card at stakes 3-5 (194,580 draws) is about 10 ms.
constexpr long long stepDraws = 100'000;

struct Deal {
    std::int16_t codes[5] = {};
    std::int16_t bet = 0;
    bool is(const std::int16_t* c, std::int16_t b) const { return bet == b && std::equal(c, c + 5, codes); }
};

Deal counted;  // the deal whose holds odds holds
DealOdds odds{};
Deal counting;  // the deal that count works on, while busy
DealCount count;
bool busy = false;

void keep(const std::int16_t* codes, std::int16_t bet, Deal& deal) {
    std::copy(codes, codes + 5, deal.codes);
    deal.bet = bet;
}

// A step of the count under way; false once it is done.
bool countStep() {
    if (!busy || !count.step(stepDraws)) return busy;
    busy = false;
    odds = count.odds();
    counted = counting;
    return false;
}

const DealOdds& oddsOf(const std::int16_t codes[5], std::int16_t bet) {
    if (counted.is(codes, bet) && counted.bet != 0) return odds;
    if (busy && counting.is(codes, bet)) {
        while (countStep()) {
        }
        return odds;
    }
    odds = countDealDraws(codes, bet);
    keep(codes, bet, counted);
    return odds;
}

}  // namespace

std::uint8_t bestHold(const std::int16_t codes[5], std::int16_t bet) { return oddsOf(codes, bet).best; }

// Hold selection begins with the deal in the hand table, held cards in hand and the others in
// discards: its count begins, to go on in the waits that follow.
void prepareBestHold(std::int16_t bet) {
    std::int16_t dealt[5];
    for (int i = 0; i < 5; ++i) dealt[i] = hand[i] != 0 ? hand[i] : discards[i];
    if (counted.is(dealt, bet) && counted.bet != 0) return;
    busy = count.start(dealt, bet);
    keep(dealt, bet, counting);
    if (busy) platform::webhost::workWhileWaiting(countStep);
}

DealOdds bestHoldOdds(const std::int16_t codes[5], std::int16_t bet) { return oddsOf(codes, bet); }
