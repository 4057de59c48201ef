// The page's statistics, counted deal by deal in slices: the file's own figures at once, and
// at the end the same report as the window's count on all cores.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "history/history.h"
#include "history_file.h"
#include "program_state.h"
#include "report/stats.h"
#include "report/statscount.h"
#include "scratch_folder.h"

namespace {

// The scratch folder is a member, so it is already the current directory when SetUp and the test
// body run, and it is removed only after the body ends. History files written by relative name
// therefore never meet those of another test.
class StatsCount : public ::testing::Test {
protected:
    ScratchFolder scratch{"statscount"};
    void SetUp() override { resetProgramState(); }
};

// The window's report of the current folder's history.
Report nativeReport() {
    HistoryStats stats;
    std::string where;
    if (!readHistoryFile(stats, where)) return unreadableReport(where);
    return statsReport(stats, where, 0);
}

// Steps the count to its end; the number of steps it took.
int countToTheEnd() {
    // Starts at 1 because the call that returns false ends the loop uncounted; a count with
    // nothing to do gives 1.
    int steps = 1;
    while (statsCountStep()) ++steps;
    return steps;
}

TEST_F(StatsCount, TheSteppedCountEndsWithTheWindowsReportAndItsOwnFiguresComeAtOnce) {
    writeHistoryFile(historyFileName, 120, 11,
                     "2026-12-25T10:00:00;9;7h 5c 7s 2h 5h;1235;7h 5c 7s 4d 5h;2;6;2,8;2,8;1\n");
    startStatsCount();
    // Taken before the first step, so it shows what the count knows with all 120 deals still
    // waiting.
    Report first = countedStatsReport();
    Report native = nativeReport();
    EXPECT_EQ(statsPending(), 120);
    EXPECT_EQ(first.pending, 120);
    // Only the first block and the money are compared here; later blocks hold figures that wait
    // for the deals to be counted.
    EXPECT_EQ(first.blocks[0].text, native.blocks[0].text) << "the hands and the money";
    EXPECT_EQ(first.money, native.money);
    EXPECT_TRUE(reportJson(first).starts_with(
        "{\"title\":\"Kultakuningas: pelaamasi kädet\",\"blocks\":[{\"kind\":\"text\",\"text\":\"Käsiä: "
        "120\\nPanokset: "));
    EXPECT_TRUE(reportJson(first).ends_with(",\"pending\":120}"));
    EXPECT_NE(reportText(first).find("Pitojasi verrataan vielä parhaisiin: 120 jakoa laskematta."),
              std::string::npos);
    EXPECT_NE(reportText(first).find("(lasketaan)"), std::string::npos) << "the costliest holds' best";
    EXPECT_EQ(reportText(first).find("paras peli\n"), std::string::npos) << "best play's shares wait";
    EXPECT_GT(countToTheEnd(), 120) << "a deal takes more than one step";
    EXPECT_EQ(statsPending(), 0);
    // Stepping again after the end must be harmless and keep returning false.
    EXPECT_FALSE(statsCountStep());
    EXPECT_EQ(reportText(countedStatsReport()), reportText(native));
    EXPECT_EQ(reportJson(countedStatsReport()), reportJson(native));
}

TEST_F(StatsCount, TheCostliestHoldsAreCountedFirst) {
    writeHistoryFile(historyFileName, 200, 12);
    // Stops after five of the 200 deals, which must be enough to fill in the costliest holds.
    startStatsCount();
    while (statsPending() > 195) statsCountStep();
    std::string text = reportText(countedStatsReport());
    EXPECT_EQ(text.find("(lasketaan)"), std::string::npos) << text;
    // Exactly 195 also shows that building the report does not move the count on.
    EXPECT_EQ(statsPending(), 195);
}

TEST_F(StatsCount, AMissingEmptyOrUnreadableHistorySaysSoInOneLine) {
    struct Case {
        const char* name;
        void (*make)();
        const char* line;
    };
    const Case cases[] = {
        {"missing", [] {}, "historia.csv (ei vielä olemassa: pelaa ensin)\n"},
        {"empty", [] { std::fclose(std::fopen(historyFileName, "w")); }, "Käsiä: 0\n"},
        {"a folder", [] { std::filesystem::create_directory(historyFileName); },
         "historia.csv ei voi lukea.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left: create_directory would fail on the empty file's name.
        // A path that does not exist is no error here.
        std::filesystem::remove_all(historyFileName);
        c.make();
        startStatsCount();
        // With no deals to count, the very first step already reports the end.
        EXPECT_FALSE(statsCountStep());
        std::string text = reportText(countedStatsReport());
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_EQ(text, reportText(nativeReport()));
    }
}

}  // namespace
