// The player's waits in the window, for the page's benchmark to set beside its own: how long
// the game takes from a key to its next input wait, for the keys of the page's scripted
// hands (start a game, deal, F1, the situation help, the draw with its history line, the
// stake up). Each step runs the game's own procedures in the order the game loop runs them
// after the key, with the real window, clock and sound, and ends once the picture is shown.
// The clock's seconds are fixed (KK_FIXED_TIME), so the deals are those of the page with its
// Date fixed at the same second. Prints one line of JSON. Needs a display and xdotool.
//   KK_FIXED_TIME=1798192800 tests/x11/xvfb-run.sh build/bench/window_waits
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/cards.h"
#include "game/doubleup.h"
#include "game/evaluate.h"
#include "game/game.h"
#include "game/state.h"
#include "help/help.h"
#include "history/history.h"
#include "odds/besthold.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/paytable.h"

// The seconds of the clock: the game seeds its deals with them, and the page's Date is fixed
// at the same second, so both deal the same cards. This definition takes the place of the C
// library's for the whole program.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name): glibc's name is reserved
extern "C" time_t time(time_t* t) {
    static const char* fixed = std::getenv("KK_FIXED_TIME");
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t now = fixed ? static_cast<time_t>(std::atoll(fixed)) : ts.tv_sec;
    if (t) *t = now;
    return now;
}

namespace {

using Clock = std::chrono::steady_clock;

std::string json = "{";

// Runs one step after its key and records its milliseconds up to the picture on the screen.
template <typename Step>
void timeStep(const char* name, Step step) {
    Clock::time_point start = Clock::now();
    platform::setpalette(2, 2);  // what the game's read of a choice does before it acts
    step();
    platform::host::presentFrame();
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    json += std::string(json.size() > 1 ? "," : "") + "\"" + name + "\":" + std::to_string(ms);
    std::fprintf(stderr, "window: %-22s %8.1f ms\n", name, ms);
}

// The game's own wait before a deal, up to its read of a key.
void toWaitBeforeDeal() {
    clearHand();
    heldCount = 1;
}

void deal() {
    chargeBet();
    dealCards(1);
    for (int i = 0; i < 5; ++i) {
        discards[i] = hand[i];
        hand[i] = 0;
    }
    heldCount = 0;
    prepareBestHold(bet);  // as hold selection does before its first wait
}

// What F1 does in hold selection.
void holdBest() {
    std::int16_t dealt[5];
    for (int i = 0; i < 5; ++i) dealt[i] = hand[i] != 0 ? hand[i] : discards[i];
    const std::uint8_t best = bestHold(dealt, bet);
    for (int i = 0; i < 5 && best != 0; ++i) {
        bool held = hand[i] != 0, wanted = (best >> i) & 1;
        if (held != wanted) toggleHold(static_cast<std::int16_t>(i + 1));
    }
}

// Esc typed into the window and taken into the key buffer: the situation help, which waits
// for it, then closes at once, as the page's does on its own Esc.
void typeEscape() {
    if (std::system("xdotool search --name '^Kultakuningas$' key --window %1 Escape") != 0)
        std::fprintf(stderr, "window_waits: xdotool failed\n");
    while (platform::kbhit() == 0) {
    }
}

// The draw and the end of a hand that pays nothing, up to the next wait before a deal. A hand
// that pays would wait at the double-up offer: the page's bench plays the same deals, chosen to
// lose.
bool drawAndRecord() {
    pressButton(dealButton);
    HandRecord record = dealtHand();
    dealCards(2);
    std::int16_t multiplier = evaluateHand();
    noteFinalHand(record, multiplier);
    if (multiplier != 0) return false;
    std::int16_t before = winnings;
    offerDoubleUp(0);
    recordHand(record, static_cast<std::int16_t>(winnings - before));
    toWaitBeforeDeal();
    return true;
}

void raiseBet() {
    pressButton(betButton);
    bet = static_cast<std::int16_t>(bet + 1);
    drawPayTable();
    playBetSound();
}

// One hand by keys: Space, F1, h and Esc, Space.
bool playHand(const std::string& tag) {
    timeStep(("deal" + tag).c_str(), deal);
    timeStep(("f1" + tag).c_str(), holdBest);
    typeEscape();
    timeStep(("help" + tag).c_str(), [] { showSituationHelp(1); });
    bool lost = true;
    timeStep(("draw" + tag).c_str(), [&] { lost = drawAndRecord(); });
    if (!lost)
        std::fprintf(stderr, "window_waits: the hand%s paid; the figures after it differ\n", tag.c_str());
    return lost;
}

}  // namespace

int main() {
    char dir[] = "/tmp/kk-window-waits-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
    startHistory();
    startGraphics();
    drawTitleScreen();
    keepCardBack();
    platform::delay(200);
    timeStep("start", [] {
        startGame(0);
        toWaitBeforeDeal();
    });
    bool ok = playHand("@1");  // the first hand of stake 1: that game's tables are built
    timeStep("stake2", raiseBet);
    timeStep("stake3", raiseBet);
    ok = playHand("@3") && ok;        // the first of stake 3: the other game's tables
    ok = playHand("@3 again") && ok;  // a later hand, both built
    platform::closegraph();
    std::printf("%s,\"lostAll\":%s}\n", json.c_str(), ok ? "true" : "false");
    std::string cleanup = std::string("rm -rf '") + dir + "'";
    return std::system(cleanup.c_str()) == 0 ? 0 : 1;
}
