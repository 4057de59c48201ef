// The strategy chart and the advice: each deal's holds against listing every draw, the
// printed returns against an own count over every class of deal, and the advice's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "game/state.h"
#include "odds/notation.h"
#include "odds/odds.h"
#include "odds/oddstables.h"
#include "odds/strategy.h"
#include "odds_brute.h"
#include "report/advice.h"
#include "report/oddsreport.h"
#include "report/strategyreport.h"

namespace {

// What a printout wrote to its stream.
struct Printed {
    int status = 0;
    std::string out, err;
};

std::string readAll(std::FILE* f) {
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

Printed advise(const std::vector<const char*>& words) {
    std::FILE *out = std::tmpfile(), *err = std::tmpfile();
    Printed p;
    p.status = runAdvice(static_cast<int>(words.size()), words.data(), out, err);
    p.out = readAll(out);
    p.err = readAll(err);
    return p;
}

// ---- the advice of named deals ---------------------------------------------------------

struct AdvisedDeal {
    const char* name;
    std::vector<const char*> words;  // the stake and the five cards
    const char* line;                // the kind of the chart's line, or nullptr: not decided here
};

const AdvisedDeal advisedDeals[] = {
    {"DealtRoyal", {"1", "10h", "Jh", "Qh", "Kh", "Ah"}, "väri, täyskäsi tai värisuora"},
    {"LowPair", {"1", "3c", "3d", "8s", "Jh", "Kc"}, "pari"},
    {"TwoPairs", {"2", "8c", "8s", "4h", "4d", "Kc"}, "kaksi paria"},
    {"OpenStraightDraw", {"2", "5c", "6d", "7s", "8h", "Kc"}, "neljä suoraan (2 suoraa)"},
    {"FourOfAKindJoker", {"3", "8c", "8s", "8d", "8h", "2c"}, "neloset"},
    {"FiveOfAKind", {"5", "9c", "9s", "jk", "9d", "9h"}, "viitoset"},
    {"FourToAFlushWithJoker", {"4", "2h", "7h", "Jh", "JK", "9c"}, "jokeri ja kolme samaa maata"},
    {"SuitSymbolsJokerGarbage", {"5", "2\u2663", "JK", "7\u2666", "9\u2660", "K\u2665"}, nullptr},
    {"FinnishLettersGarbage", {"1", "2ri", "5ru", "9pa", "Jhe", "Rri"}, nullptr},
};

void PrintTo(const AdvisedDeal& deal, std::ostream* os) { *os << deal.name; }

// The held cards of a position mask as the advice writes them.
std::string heldText(const std::int16_t* codes, unsigned mask) {
    std::string text;
    for (int i = 0; i < 5; ++i)
        if (mask & (1u << i)) text += (text.empty() ? "" : " ") + cardName(codes[i]);
    return text;
}

// The values of the listed holds ("  1. Ah Kh   2,9583"), in the order printed.
std::vector<std::string> listedValues(const std::string& out) {
    std::vector<std::string> values;
    for (std::size_t at = 0; (at = out.find("\n  ", at)) != std::string::npos; ++at) {
        std::size_t end = out.find('\n', at + 1);
        std::string row = out.substr(at + 1, end - at - 1);
        values.push_back(row.substr(row.rfind(' ') + 1));
    }
    return values;
}

// The advice's printout of the deal: the best hold, the five best values and the chart's line,
// all as the listing of every draw finds them; the hand table and the stake left alone.
void expectAdvice(const AdvisedDeal& deal, const std::int16_t* codes,
                  const std::array<brute::BruteHold, 32>& brute) {
    std::vector<unsigned> masks(31);
    std::iota(masks.begin(), masks.end(), 1u);
    std::stable_sort(masks.begin(), masks.end(), [&](unsigned a, unsigned b) {
        return brute[a].paySum * brute[b].draws > brute[b].paySum * brute[a].draws;
    });
    std::vector<std::string> topValues(5);
    for (int i = 0; i < 5; ++i)
        topValues[i] = decimalText(brute[masks[i]].paySum, brute[masks[i]].draws, 1, 4);
    unsigned best = brute::bruteBest(brute);
    for (int i = 0; i < 20; ++i) HandTable[i] = static_cast<std::int16_t>(i + 7);
    bet = 4;
    Printed p = advise(deal.words);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(HandTable[i], i + 7) << "slot " << i;
    EXPECT_EQ(bet, 4);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.err, "");
    std::string value = decimalText(brute[best].paySum, brute[best].draws, 1, 4);
    EXPECT_NE(p.out.find("\nParas pito: " + heldText(codes, best) + " (odotusarvo " + value + ")\n"),
              std::string::npos)
        << p.out;
    EXPECT_EQ(listedValues(p.out), topValues) << p.out;
    std::string line = deal.line != nullptr ? std::string(", ") + deal.line + ": pidä " : ": pidä ";
    EXPECT_NE(p.out.find("\nTaulukon rivi "), std::string::npos) << p.out;
    EXPECT_NE(p.out.find(line), std::string::npos) << p.out;
}

class AdviceOfNamedDeal : public ::testing::TestWithParam<AdvisedDeal> {};

TEST_P(AdviceOfNamedDeal, AgreesWithListingEveryDrawOfEveryHold) {
    const AdvisedDeal& deal = GetParam();
    auto stake = static_cast<std::int16_t>(deal.words[0][0] - '0');
    std::int16_t codes[5];
    for (int i = 0; i < 5; ++i) codes[i] = parseCard(deal.words[i + 1]);
    std::array<brute::BruteHold, 32> brute = brute::bruteForceHolds(codes, stake);
    DealOdds counted = countDealDraws(codes, stake);
    ASSERT_TRUE(counted.valid);
    for (unsigned mask = 1; mask < 32; ++mask) {
        SCOPED_TRACE(testing::Message() << "hold mask " << mask);
        EXPECT_EQ(counted.holds[mask].paySum, brute[mask].paySum);
        EXPECT_EQ(counted.holds[mask].draws, brute[mask].draws);
    }
    EXPECT_EQ(counted.best, brute::bruteBest(brute));
    // Counted a hold at a time, as the page counts between its waits, the holds are the same,
    // and the hand table is as it was between the steps.
    DealCount stepped;
    ASSERT_TRUE(stepped.start(codes, stake));
    for (int i = 0; i < 20; ++i) HandTable[i] = static_cast<std::int16_t>(i + 3);
    int steps = 1;
    for (; !stepped.step(1); ++steps)
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(HandTable[i], i + 3) << "slot " << i << " after step " << steps;
    EXPECT_EQ(steps, 31) << "a budget of one draw counts one hold a step";
    for (unsigned mask = 1; mask < 32; ++mask) {
        SCOPED_TRACE(testing::Message() << "stepped, hold mask " << mask);
        EXPECT_EQ(stepped.odds().holds[mask].paySum, counted.holds[mask].paySum);
        EXPECT_EQ(stepped.odds().holds[mask].counts, counted.holds[mask].counts);
    }
    EXPECT_EQ(stepped.odds().best, counted.best);
    expectAdvice(deal, codes, brute);
}

INSTANTIATE_TEST_SUITE_P(Deals, AdviceOfNamedDeal, ::testing::ValuesIn(advisedDeals),
                         [](const testing::TestParamInfo<AdvisedDeal>& info) {
                             return std::string(info.param.name);
                         });

TEST(Advice, WordsThatAreNoDealEndWithOneLineOfErrorAndStatus2) {
    struct Case {
        const char* what;
        std::vector<const char*> words;
    };
    const Case cases[] = {
        {"a card twice", {"1", "Ac", "Kd", "ac", "2s", "3h"}},
        {"a card twice in two spellings", {"3", "10h", "Th", "Qc", "2s", "3h"}},
        {"the joker at stake 1", {"1", "JK", "Kd", "Qc", "2s", "3h"}},
        {"the joker at stake 2", {"2", "Ac", "jokeri", "Qc", "2s", "3h"}},
        {"stake 0", {"0", "Ac", "Kd", "Qc", "2s", "3h"}},
        {"stake 6", {"6", "Ac", "Kd", "Qc", "2s", "3h"}},
        {"stake 10", {"10", "Ac", "Kd", "Qc", "2s", "3h"}},
        {"a stake that is no number", {"x", "Ac", "Kd", "Qc", "2s", "3h"}},
        {"an empty stake", {"", "Ac", "Kd", "Qc", "2s", "3h"}},
        {"the stake left out", {"Ac", "Kd", "Qc", "2s", "3h"}},
        {"an unknown card", {"3", "Ac", "Zz", "Qc", "2s", "3h"}},
        {"rank 1", {"3", "Ac", "1d", "Qc", "2s", "3h"}},
        {"a card with a control byte", {"3", "Ac", "K\x1b", "Qc", "2s", "3h"}},
        {"a card and a space", {"3", "Ac ", "Kd", "Qc", "2s", "3h"}},
        {"four cards", {"3", "Ac", "Kd", "Qc", "2s"}},
        {"six cards", {"3", "Ac", "Kd", "Qc", "2s", "3h", "4h"}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Printed p = advise(c.words);
        EXPECT_EQ(p.status, 2);
        EXPECT_EQ(p.out, "");
        EXPECT_EQ(p.err.rfind("kultakuningas: ", 0), 0u) << p.err;
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
        EXPECT_EQ(p.err.back(), '\n');
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\x1b'), 0)
            << "the control byte is shown as it came";
    }
}

// ---- the chart over every class of deal ------------------------------------------------

// The category of the five cards of a class, from the hands that contain them all.
HandCategory dealtCategory(const SubsetRows& rows) {
    for (int c = 0; c < categoryCount; ++c)
        if (rows[31][c] != 0) return static_cast<HandCategory>(c);
    return noWin;
}

// Following the chart's lines over every class of deal, counted here: the pay over
// hands * drawScale, and the classes that no line fits.
struct Followed {
    std::int64_t pay = 0, den = 0;
    int classesWithoutALine = 0;
};

Followed followChart(std::int16_t stake, const std::vector<std::uint8_t>& lines) {
    const DrawTables& t = sharedDrawTables(stake);
    std::int64_t scale = drawScaleOf(t.deckSize);
    Followed f{0, choose(t.deckSize, 5) * scale, 0};
    for (const SuitClass& c : t.classes) {
        ClassHolds h;
        holdsOfClass(t, c, h);
        HoldValues values{};
        for (unsigned mask = 1; mask < 32; ++mask)
            values[mask] = h.holds[mask].paySum * (scale / h.holds[mask].draws);
        KindMatches matches;
        int n = matchKinds(h.cards, dealtCategory(h.rows), values, matches);
        int line = firstLine(lines, matches, n);
        if (line < 0) {
            ++f.classesWithoutALine;
            continue;
        }
        for (int m = 0; m < n; ++m)
            if (matches[m].kind == lines[line]) f.pay += c.deals * values[matches[m].mask];
    }
    return f;
}

// The printed lines of the section of a game, from its title line to the next blank line.
std::vector<std::string> sectionOf(const std::string& report, const std::string& title) {
    std::vector<std::string> lines;
    std::size_t at = report.find("\n" + title);
    while (at != std::string::npos && at + 1 < report.size() && report[at + 1] != '\n') {
        std::size_t end = report.find('\n', at + 1);
        lines.push_back(report.substr(at + 1, end - at - 1));
        at = end;
    }
    return lines;
}

TEST(StrategyChart, PrintsTheBuiltChartsWithTheirExactReturnsAndFitsEveryClassOfDeal) {
    std::FILE* f = std::tmpfile();
    printStrategyReport(f);
    std::string report = readAll(f);
    for (std::int16_t stake : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "stake " << stake);
        std::vector<std::uint8_t> lines = builtChart(stake);
        std::vector<std::string> section =
            sectionOf(report, stake == 1 ? "Panokset 1 ja 2: " : "Panokset 3–5: ");
        ASSERT_GE(section.size(), lines.size() + 3) << report;
        ASSERT_LE(lines.size(), 30u);
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(section[i + 1], std::to_string(i + 1) + ". " + handKind(lines[i]).name);
        Followed followed = followChart(stake, lines);
        EXPECT_EQ(followed.classesWithoutALine, 0);
        GameOdds best = analyseGame(stake, 0);
        std::int64_t bestDen = best.hands * best.drawScale;
        EXPECT_EQ(section[lines.size() + 1],
                  "Taulukon palautus: " + decimalText(followed.pay, followed.den, 100, 4) + " %");
        EXPECT_EQ(section[lines.size() + 2],
                  "Paras peli: " + decimalText(best.bestPay, bestDen, 100, 4) + " %");
        // Within 0.02 percentage points of best play: best - chart <= den / 5000.
        ASSERT_EQ(bestDen, followed.den);
        EXPECT_LE((best.bestPay - followed.pay) * 5000, followed.den);
    }
}

}  // namespace
