// The reports as the page asks for them: JSON of the chart of the game being played and of the
// statistics, from the same reports as --strategy and --stats. Built into the page alone; its
// functions are exported by name (web.cmake), for the page's script to call.
#include "game/state.h"
#include "odds/besthold.h"
#include "odds/strategy.h"
#include "platform/platform.h"
#include "report/statscount.h"
#include "report/strategyreport.h"

namespace {

std::string strategyJson, statsJson;  // kept until the next call, for the page to read

}  // namespace

// The chart of the current bet's game, its line for the dealt cards marked in hold selection.
extern "C" __attribute__((used)) const char* kk_strategy_report(void) {
    int marked = -1;
    if (choosingHolds) {
        std::int16_t dealt[5];
        for (int i = 0; i < 5; ++i) dealt[i] = hand[i] != 0 ? hand[i] : discards[i];
        marked = chartLineOfDeal(dealt, bet, bestHoldOdds(dealt, bet)).line;
    }
    strategyJson = reportJson(gameStrategyReport(bet, builtGameChart(bet), marked, true));
    return strategyJson.c_str();
}

// The statistics of historia.csv: restart 1 reads the file anew and begins counting its deals
// in the waits; 0 gives the report as the count stands ("pending" deals still to count).
extern "C" __attribute__((used)) const char* kk_stats_report(int restart) {
    if (restart != 0) {
        startStatsCount();
        if (statsPending() > 0) platform::workWhileWaiting(statsCountStep);
    }
    statsJson = reportJson(countedStatsReport());
    return statsJson.c_str();
}
