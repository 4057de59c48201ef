// The report as data: its JSON for the page, its text layout, and the one game's chart that F3
// and the page show, with the returns the build wrote beside it.
#include <gtest/gtest.h>

#include <string>

#include "odds/besthold.h"
#include "odds/strategy.h"
#include "report/report.h"
#include "report/strategyreport.h"

namespace {

TEST(Report, JsonHasThePagesShapeWithItsStringsEscaped) {
    Report r{"Otsikko \"lainaus\"",
             {headingBlock("Väli\\viiva"), textBlock("rivi 1\nrivi 2\t\x01", true)},
             {-3, 0, 12},
             7};
    ReportBlock table = tableBlock({"a", "b"}, {{"", 4, false}, {" ", 3, true}}, true);
    table.rows = {{"x", "1"}, {"yö", "22"}};
    table.marked = 1;
    r.blocks.push_back(table);
    r.blocks.push_back(tableBlock({}, {}, false));
    EXPECT_EQ(
        reportJson(r),
        "{\"title\":\"Otsikko \\\"lainaus\\\"\",\"blocks\":["
        "{\"kind\":\"heading\",\"text\":\"Väli\\\\viiva\"},"
        "{\"kind\":\"text\",\"text\":\"rivi 1\\nrivi 2\\u0009\\u0001\"},"
        "{\"kind\":\"table\",\"head\":[\"a\",\"b\"],\"rows\":[[\"x\",\"1\"],[\"yö\",\"22\"]],\"marked\":1},"
        "{\"kind\":\"table\",\"head\":[],\"rows\":[],\"marked\":-1}],"
        "\"money\":[-3,0,12],\"pending\":7}");
    // The text pads by letters, not bytes; a heading and a spaced block have a blank line before.
    EXPECT_EQ(reportText(r),
              "Otsikko \"lainaus\"\n\nVäli\\viiva\n\nrivi 1\nrivi 2\t\x01\na      b\nx      1\nyö    22\n");
}

TEST(Report, TheChartOfOneGameIsTheBuiltChartWithItsExactReturnsAndTheDealsLineMarked) {
    const std::int16_t deals[][5] = {{1, 14, 27, 5, 9}, {2, 3, 4, 5, 53}, {10, 11, 12, 13, 40}};
    for (std::int16_t stake : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "stake " << stake);
        Chart exact = chartOfLines(stake, builtChart(stake), 0);
        Chart built = builtGameChart(stake);
        EXPECT_EQ(built.lines, exact.lines);
        EXPECT_EQ(built.pay, exact.pay);
        EXPECT_EQ(built.bestPay, exact.bestPay);
        EXPECT_EQ(built.hands, exact.hands);
        EXPECT_EQ(built.drawScale, exact.drawScale);
        for (const auto& codes : deals) {
            if (stake < 3 && codes[4] == 53) continue;
            int line = chartLineOfDeal(codes, stake, bestHoldOdds(codes, stake)).line;
            Report r = gameStrategyReport(stake, built, line, false);
            ASSERT_EQ(r.blocks.size(), 3u);
            EXPECT_EQ(r.blocks[1].marked, line);
            EXPECT_EQ(r.blocks[1].rows.size(), built.lines.size());
            EXPECT_EQ(r.blocks[1].rows[line][1], handKind(built.lines[line]).name);
        }
        // The page's report begins with the intro that --strategy prints.
        EXPECT_EQ(gameStrategyReport(stake, built, -1, true).blocks[0].text.rfind("Pidä kortit", 0), 0u);
    }
}

}  // namespace
