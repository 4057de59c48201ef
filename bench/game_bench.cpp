// Measures the rules and a whole game on the headless host: nanoseconds per hand evaluation
// over every hand, and the real time of scripted games of many hands (delays pass on the
// virtual clock, so what remains is drawing and rules).
#include <chrono>
#include <cstdio>
#include <random>

#include "game/evaluate.h"
#include "game/state.h"
#include "game_observer.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace hl = platform::headless;

namespace {

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Every hand of 52 cards and every hand with the joker, evaluated at one stake.
void timeEvaluation(int stake) {
    bet = static_cast<std::int16_t>(stake);
    long hands = 0, paying = 0;
    auto start = std::chrono::steady_clock::now();
    int c[5];
    for (c[0] = 1; c[0] <= 49; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= 50; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= 51; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= 52; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= 53; ++c[4]) {
                        for (int i = 0; i < 5; ++i) {
                            ranks[i] = static_cast<std::int16_t>(c[i] == 53 ? 15 : (c[i] - 1) % 13 + 1);
                            suits[i] = static_cast<std::int16_t>(c[i] == 53 ? 4 : (c[i] - 1) / 13);
                        }
                        paying += evaluateHand() != 0;
                        ++hands;
                    }
    double s = secondsSince(start);
    std::printf("evaluateHand, stake %d: %ld hands in %.1f ms, %.1f ns a hand (%ld pay)\n", stake, hands,
                s * 1e3, s * 1e9 / hands, paying);
}

std::mt19937 rng(7);
long handsPlayed = 0, handsWanted = 0;

void decide();
void arm() { hl::append(hl::check(decide)); }

// A simple player by keys: deals, holds a random non-empty set, doubles half the time.
void decide() {
    std::uniform_int_distribution<> coin(0, 1), mask(1, 31);
    switch (observe()) {
        case Where::Title:
        case Where::GameOver:
            if (handsPlayed >= handsWanted) return;
            hl::append(hl::key(13));
            break;
        case Where::BeforeDeal:
            hl::append(hl::key(handsPlayed >= handsWanted ? 'v' : coin(rng) ? ' ' : 'p'));
            break;
        case Where::Holds: {
            ++handsPlayed;
            int keep = mask(rng);
            for (int p = 0; p < 5; ++p)
                if (keep & (1 << p)) hl::append(hl::key('1' + p));
            hl::append(hl::key(' '));
            break;
        }
        case Where::Offer: hl::append(hl::key(coin(rng) ? 't' : 'v')); break;
        case Where::Guess: hl::append(hl::key(coin(rng) ? 'a' : 's')); break;
    }
    arm();
}

void timeGames(long hands) {
    resetTitleState();
    resetMouseState();
    resetGameState();
    menuChoice = 0;
    handsPlayed = 0;
    handsWanted = hands;
    hl::start({}, {});
    arm();
    auto start = std::chrono::steady_clock::now();
    hl::Outcome outcome = hl::run([] { runProgram(); });
    double s = secondsSince(start);
    std::printf(
        "scripted games: %ld hands in %.2f s real time, %.2f ms a hand, %.0f s on the virtual clock%s\n",
        handsPlayed, s, s * 1e3 / handsPlayed, hl::nowMs() / 1e3,
        outcome.kind == hl::Outcome::ScriptEnded ? "" : " (did not end as scripted)");
}

}  // namespace

int main() {
    timeEvaluation(1);
    timeEvaluation(3);
    timeGames(1000);
    return 0;
}
