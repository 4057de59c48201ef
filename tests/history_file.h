// Shared by the report tests and benchmark: a history of random hands, as a player might have
// played them, written as the game writes historia.csv.
#pragma once

#include <cstdio>
#include <random>
#include <string>

#include "game/evaluate.h"
#include "game/state.h"
#include "history/history.h"
#include "odds/besthold.h"
#include "odds/odds.h"
#include "shuffled_deck.h"

// The game's multiplier of five codes at the stake, through its own evaluation.
inline std::int16_t multiplierOfCodes(const std::int16_t* codes, std::int16_t stake) {
    bet = stake;
    for (int i = 0; i < 5; ++i) {
        ranks[i] = static_cast<std::int16_t>(codes[i] == 53 ? 15 : (codes[i] - 1) % 13 + 1);
        suits[i] = static_cast<std::int16_t>(codes[i] == 53 ? 4 : (codes[i] - 1) / 13);
    }
    return evaluateHand();
}

// A random deal and stake, mostly the best hold, a draw from the rest of the deck, and a
// double-up that doubles, keeps or loses; with the expected pays of its holds.
inline HandRecord randomHistoryHand(std::mt19937& rng) {
    HandRecord r{};
    r.bet = static_cast<std::int16_t>(rng() % 5 + 1);
    std::vector<std::int16_t> deck = shuffledDeck(rng, r.bet);
    std::copy(deck.begin(), deck.begin() + 5, r.dealt);
    DealOdds odds = bestHoldOdds(r.dealt, r.bet);
    r.held = rng() % 4 ? odds.best : static_cast<std::uint8_t>(rng() % 31 + 1);
    for (int i = 0, next = 5; i < 5; ++i) r.final[i] = r.held & (1u << i) ? r.dealt[i] : deck[next++];
    r.multiplier = multiplierOfCodes(r.final, r.bet);
    r.win = static_cast<std::int16_t>(r.multiplier * r.bet);
    r.collected = static_cast<std::int16_t>(r.win * (rng() % 3));
    auto scaled = [](const HoldOutcome& h) {
        return static_cast<std::int32_t>((h.paySum * payScale * 2 + h.draws) / (2 * h.draws));
    };
    r.bestPay = scaled(odds.holds[odds.best]);
    r.chosenPay = scaled(odds.holds[r.held]);
    return r;
}

// historia.csv at path: the header, then hands random hands of the seed, with extra text (a
// damaged line, say) after every tenth line when given.
inline void writeHistoryFile(const char* path, long hands, unsigned seed, const std::string& every10th = "") {
    std::mt19937 rng(seed);
    std::FILE* f = std::fopen(path, "wb");
    std::fputs(std::string(historyHeader).c_str(), f);
    for (long i = 0; i < hands; ++i) {
        std::fputs(historyLine(randomHistoryHand(rng), 1798192800 + i * 9).c_str(), f);
        if (!every10th.empty() && i % 10 == 9) std::fputs(every10th.c_str(), f);
    }
    std::fclose(f);
}
