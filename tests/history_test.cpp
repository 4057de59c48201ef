// The hand history: scripted games and their lines, damaged files, failing writes and runs
// appending at once, and the --stats summary of a small history.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "game_observer.h"
#include "history/history.h"
#include "odds/besthold.h"
#include "odds/notation.h"
#include "odds/odds.h"
#include "poker_rules.h"
#include "program_state.h"
#include "report/stats.h"
#include "scratch_folder.h"
#include "shuffled_deck.h"

using namespace platform;
namespace hl = platform::headless;
namespace fs = std::filesystem;

namespace {

// Every test writes its history in a folder of its own, in UTC so that times read the same.
class History : public ::testing::Test {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so the folder lasts for
    // the whole test body.
    ScratchFolder scratch{"history"};
    void SetUp() override {
        resetProgramState();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Set after the reset, so the test runs with the history on whatever the reset leaves in
        // the flag.
        keepHistory = true;
    }
    // The flag is global and outlives the fixture, so it is switched off again for tests that run
    // later in the same process.
    void TearDown() override { keepHistory = false; }
};

// Lines come without their '\n', and a last line that lacks one is still returned. A file that
// does not exist gives no lines, which beforeDeal() counts on before the first hand.
std::vector<std::string> linesOf(const char* name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary mode keeps the line ends as they are on disk. The empty braces are the end-of-stream
// iterator, so the whole file is taken.
std::string bytesOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the player saw of one hand: the bet charged, the deal, the holds and, when it paid,
// the final cards shown with the offer; then what the winnings grew by.
struct SeenHand {
    // held is a mask with bit i for position i + 1, so 0b01111 means positions 1 to 4.
    // winningsAtHolds is the base from which collected is worked out at the next wait before a
    // deal.
    int bet = 0, held = 0, winningsAtHolds = 0, collected = 0;
    // final stays all zero unless finalSeen is set, so it may be compared only then.
    std::array<std::int16_t, 5> dealt{}, final{};
    bool finalSeen = false;
};

// Plays hands by keys with random bets, holds and double-ups, noting each hand as it goes;
// at every wait before a deal the history holds exactly the hands played so far.
struct Player {
    std::mt19937 rng;
    int handsWanted;
    std::vector<SeenHand> seen = {};
    // True once the current hand's first offer has been noted. holds() clears it for the next
    // hand, so later offers in the same double-up do not overwrite the final cards.
    bool offered = false;
    bool fileKept = true;  // false where the writes are meant to fail

    // Adds one check that runs act() at a coming wait. act() and its helpers append their keys
    // first and arm again last, so the script grows just ahead of the game. The lambda holds this,
    // so the Player must stay in place until hl::run returns.
    void arm() {
        hl::append(hl::check([this] { act(); }));
    }
    void act();
    void beforeDeal();
    void holds();
};

// Answers the wait the game stands at. The default branch does not arm again, so the script ends
// with that key.
void Player::act() {
    switch (observe()) {
        case Where::BeforeDeal: return beforeDeal();
        case Where::Holds: return holds();
        case Where::Offer:
            if (!offered) {
                std::copy(hand, hand + 5, seen.back().final.begin());
                seen.back().finalSeen = offered = true;
            }
            hl::append(hl::key(rng() % 2 ? 't' : 'v'));
            return arm();
        case Where::Guess: hl::append(hl::key(rng() % 2 ? 'a' : 's')); return arm();
        default: hl::append(hl::key('x'));  // GAME OVER: the game ends
    }
}

// Settles the previous hand, then starts another or stops. The winnings are compared only here
// because by now any double-up is over, so the difference is all that the hand brought in.
void Player::beforeDeal() {
    if (!seen.empty()) seen.back().collected = winnings - seen.back().winningsAtHolds;
    if (fileKept) {
        // With no hands played there must be no lines, not even a header. After 3 hands there must
        // be 4.
        EXPECT_EQ(linesOf(historyFileName).size(), seen.empty() ? 0 : seen.size() + 1)
            << "header and a line a hand";
    }
    // The check comes after the settling above, so the last hand gets its collected amount too.
    // Returning without arm() ends the chain of checks.
    if (static_cast<int>(seen.size()) == handsWanted) return hl::append(hl::key('v'));
    // The random number is drawn once, giving 0 to 2 presses. The resulting stake is not worked
    // out here: holds() reads it from bet.
    for (unsigned raises = rng() % 3; raises > 0; --raises) hl::append(hl::key('p'));
    hl::append(hl::key(' '));
    arm();
}

// Notes the deal, picks a hold and types it. The random choice is 1 to 31, so at least one card is
// held.
void Player::holds() {
    SeenHand h;
    h.bet = bet;
    h.winningsAtHolds = winnings;
    // At this wait the dealt codes are read from discards, while act() reads the final ones from
    // hand.
    std::copy(discards, discards + 5, h.dealt.begin());
    // Mostly the best hold, so that hands pay and go to the double-up; else any.
    h.held = rng() % 3 ? bestHold(h.dealt.data(), bet) : static_cast<int>(rng() % 31) + 1;
    // Bit i becomes the digit key i + 1: the mask 0b10100 types 3 and 5.
    for (int i = 0; i < 5; ++i)
        if (h.held & (1 << i)) hl::append(hl::key('1' + i));
    hl::append(hl::key(' '));
    // The hand must be in seen before the next check runs, because act() and beforeDeal() write
    // into seen.back().
    seen.push_back(h);
    offered = false;
    arm();
}

// The expected pay of a hold as the odds count it, per mark.
double payOf(const HoldOutcome& hold) { return static_cast<double>(hold.paySum) / hold.draws; }

// std::array compares by value in EXPECT_EQ, where plain arrays would compare as pointers. The
// ints are also what rules::multiplier is given.
std::array<int, 5> asInts(const std::int16_t* codes) {
    return {codes[0], codes[1], codes[2], codes[3], codes[4]};
}

// Plays the game to its end first, then holds each history line against what the Player noted and
// against values worked out afresh from the rules and the odds.
TEST_F(History, AScriptedGameLeavesALineForEachHandAsItWasDealtHeldAndDrawn) {
    Player player{std::mt19937(16), 14};
    hl::Config config;
    hl::start(config, {});
    // Armed before the run, so the first check is already in the script when the game reaches its
    // first wait.
    player.arm();
    auto outcome = hl::run([] {
        startAsTheProgramDoes();
        credits = 200;  // enough for every hand
        playGame(1);
    });
    // Other outcomes are let through, and the number of hands seen below shows whether the game
    // was played out.
    ASSERT_NE(outcome.kind, hl::Outcome::Mismatch) << outcome.message;
    std::vector<std::string> lines = linesOf(historyFileName);
    ASSERT_EQ(player.seen.size(), 14u);
    ASSERT_EQ(lines.size(), player.seen.size() + 1);
    // historyHeader includes its line end, which linesOf() has dropped.
    EXPECT_EQ(lines[0] + "\n", historyHeader);
    std::set<int> bets;
    int paid = 0;
    for (std::size_t n = 0; n < player.seen.size(); ++n) {
        SCOPED_TRACE(lines[n + 1]);
        const SeenHand& s = player.seen[n];
        HandRecord r{};
        ASSERT_TRUE(parseHistoryLine(lines[n + 1], r));
        // Zeroed because strptime need not touch fields its format does not name. timegm reads the
        // result as UTC, matching the zone set in SetUp.
        std::tm t{};
        ASSERT_TRUE(::strptime(lines[n + 1].c_str(), "%Y-%m-%dT%H:%M:%S", &t));
        long at = ::timegm(&t);
        EXPECT_TRUE(at >= config.startSeconds && at <= platform::time(nullptr)) << at;
        EXPECT_EQ(r.bet, s.bet);
        EXPECT_EQ(asInts(r.dealt), asInts(s.dealt.data()));
        EXPECT_EQ(r.held, s.held);
        // A hand without an offer has no noted final cards. Its line is still tested through the
        // multiplier below, which is worked out from the cards in the line itself.
        if (s.finalSeen) {
            EXPECT_EQ(asInts(r.final), asInts(s.final.data()));
        }
        EXPECT_EQ(r.multiplier, rules::multiplier(asInts(r.final), r.bet));
        EXPECT_EQ(r.collected, s.collected);
        // The pays are the odds tables' values of this deal, to four decimals.
        DealOdds odds = analyseDeal(s.dealt.data(), static_cast<std::int16_t>(s.bet));
        // The record holds pays in ten-thousandths, so 34567 is 3.4567. The tolerance of half a
        // unit in the fourth decimal allows for rounding and no more.
        EXPECT_NEAR(r.bestPay / 1e4, payOf(odds.holds[odds.best]), 0.5e-4);
        EXPECT_NEAR(r.chosenPay / 1e4, payOf(odds.holds[s.held]), 0.5e-4);
        bets.insert(s.bet);
        paid += s.finalSeen;
    }
    // Guards against an empty success: without several stakes and at least one offer, the loop
    // above would have tested too little.
    EXPECT_GT(bets.size(), 1u);
    EXPECT_GT(paid, 0);
}

// analyseBestHold must choose the same hold as the full analysis and give the same pay sum for
// every mask from 1 to 31. The detailed counts are compared for the best hold only.
TEST_F(History, TheBestHoldAloneIsCountedAsTheWholeAnalysisCountsIt) {
    std::mt19937 rng(3);
    for (int n = 0; n < 400; ++n) {
        // The stake runs through 1 to 5 in turn, so each of the five gets 80 of the 400 deals.
        std::int16_t stake = static_cast<std::int16_t>(n % 5 + 1), codes[5];
        std::vector<std::int16_t> deck = shuffledDeck(rng, stake);
        std::copy(deck.begin(), deck.begin() + 5, codes);
        SCOPED_TRACE(testing::Message() << "stake " << stake << ", deal " << n);
        DealOdds all = analyseDeal(codes, stake), alone = analyseBestHold(codes, stake);
        ASSERT_EQ(alone.best, all.best);
        EXPECT_EQ(alone.holds[alone.best].counts, all.holds[all.best].counts);
        for (int mask = 1; mask < 32; ++mask) EXPECT_EQ(alone.holds[mask].paySum, all.holds[mask].paySum);
    }
}

// A hand whose every field is known, with the line it gives.
HandRecord knownHand() {
    HandRecord r{};
    r.bet = 3;
    const char* dealt[] = {"10h", "Jh", "Qh", "Kh", "2c"};
    const char* final[] = {"10h", "Jh", "Qh", "Kh", "JK"};
    for (int i = 0; i < 5; ++i) r.dealt[i] = parseCard(dealt[i]), r.final[i] = parseCard(final[i]);
    // Bit 0 is the leftmost card, so this mask is written as 1234 in the line.
    r.held = 0b01111;
    r.multiplier = 30;
    // The win must be multiplier times stake, here 30 * 3 = 90, or the line would be refused when
    // read.
    r.win = 90;
    r.bestPay = 34567;
    r.chosenPay = 34567;
    // Twice the win, so a mix-up of the two fields would show in the line.
    r.collected = 180;
    return r;
}
// Must agree with knownHand() field by field. Counted from 0 for withFields: time, stake, dealt
// cards, held positions, final cards, multiplier, win, best pay, chosen pay, collected.
const std::string knownLine =
    "2026-12-25T10:00:00;3;10h Jh Qh Kh 2c;1234;10h Jh Qh Kh JK;30;90;3,4567;3,4567;180";
constexpr long christmasMorning = 1798192800;  // 2026-12-25T10:00:00 UTC

// Writing the parsed record out again compares all its fields at once: one lost or altered in
// parsing would change the second line. The time is passed in separately.
TEST_F(History, TheLineReadsBackAsItWasWritten) {
    HandRecord r = knownHand(), back{};
    EXPECT_EQ(historyLine(r, christmasMorning), knownLine + "\n");
    ASSERT_TRUE(parseHistoryLine(knownLine, back));
    EXPECT_EQ(historyLine(back, christmasMorning), knownLine + "\n");
    ASSERT_TRUE(parseHistoryLine(knownLine + "\r", back)) << "a line end from another system";
}

// knownLine with some of its fields (0..9) replaced.
std::string withFields(const std::vector<std::pair<int, std::string>>& changes) {
    // The changes are made after the split, so a new value may be empty or hold spaces without
    // shifting the other fields. The indexes are not checked and must be 0 to 9.
    std::vector<std::string> fields;
    std::stringstream in(knownLine);
    for (std::string f; std::getline(in, f, ';');) fields.push_back(f);
    for (const auto& [k, value] : changes) fields[k] = value;
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? ";" : "") + fields[i];
    return line;
}

struct DamageCase {
    const char* name;
    std::string line;
};

TEST_F(History, DamagedLinesAreNoHands) {
    // Where one field depends on another, both are changed so that only the named damage is left.
    // The joker at stake 2 also gets a win of 60, since 30 * 2 = 60, and the multiplier 7 gets 21.
    // Otherwise the win alone would have the line refused.
    const DamageCase cases[] = {
        {"garbage", "\x01\xff;;;;;;;;;"},
        {"cut short", knownLine.substr(0, 40)},
        {"a field more", knownLine + ";0"},
        {"a field less", knownLine.substr(0, knownLine.rfind(';'))},
        {"time without seconds", withFields({{0, "2026-12-25T10:00"}})},
        {"month 13", withFields({{0, "2026-13-25T10:00:00"}})},
        {"stake 0", withFields({{1, "0"}})},
        {"stake 6", withFields({{1, "6"}})},
        {"stake with a sign", withFields({{1, "+3"}})},
        {"four cards", withFields({{2, "10h Jh Qh Kh"}})},
        {"no card", withFields({{2, "10h Jh Qh Kh 1x"}})},
        {"a ten without its nought", withFields({{2, "1h Jh Qh Kh 2c"}})},
        {"a ten of three noughts", withFields({{2, "100h Jh Qh Kh 2c"}})},
        {"two spaces", withFields({{2, "10h  Jh Qh Kh 2c"}})},
        {"a card twice", withFields({{2, "10h Jh Qh Kh 10h"}})},
        {"the joker at stake 2", withFields({{1, "2"}, {6, "60"}})},
        {"nothing held", withFields({{3, ""}})},
        {"held out of order", withFields({{3, "2134"}})},
        {"held position 6", withFields({{3, "1236"}})},
        {"a held card changed", withFields({{4, "9h Jh Qh Kh JK"}})},
        {"a discard dealt again", withFields({{4, "10h Jh Qh Kh 2c"}})},
        {"a multiplier no table has", withFields({{5, "7"}, {6, "21"}})},
        {"the win not multiplier times stake", withFields({{6, "60"}})},
        {"a pay without decimals", withFields({{7, "3"}})},
        {"a pay with a point", withFields({{7, "3.4567"}})},
        {"a pay over 40", withFields({{7, "40,0001"}})},
        {"the chosen hold better than the best", withFields({{8, "3,4568"}})},
        {"collected a negative amount", withFields({{9, "-1"}})},
        {"collected past the cap", withFields({{9, "10000"}})},
        {"collected from a hand that did not pay", withFields({{5, "0"}, {6, "0"}})},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        HandRecord r{};
        EXPECT_FALSE(parseHistoryLine(c.line, r));
    }
}

// The summary of a history file's bytes.
HistoryStats statsOf(const std::string& bytes) {
    // The temporary file is deleted when closed. The rewind is needed both to start reading at the
    // first byte and to switch the stream from writing to reading.
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    HistoryStats s;
    readHistory(f, s);
    std::fclose(f);
    return s;
}

TEST_F(History, TheReaderCountsWhatIsNoHandAndKeepsTheRest) {
    std::string good = knownLine + "\n", header(historyHeader);
    // bad is the number of lines counted but not taken as hands. Headers and empty lines belong to
    // neither number, so a second header leaves bad at 0.
    struct FileCase {
        const char* name;
        std::string bytes;
        int hands, bad;
    } cases[] = {
        {"header and a hand", header + good, 1, 0},
        {"a header in the middle, from two runs starting at once", header + good + header + good, 2, 0},
        {"a last line cut short", header + good + good.substr(0, good.size() - 1), 1, 1},
        {"a line far too long", header + std::string(100000, 'x') + "\n" + good, 1, 1},
        {"a multiplier its final cards do not make",
         header + withFields({{5, "15"}, {6, "45"}}) + "\n" + good, 1, 1},
        {"no line end at all", std::string(3000000, ';'), 0, 1},
        {"an empty line, left by two runs at once", header + good + "\n" + good, 2, 0},
        {"line ends of another system",
         std::string(header).replace(header.size() - 1, 1, "\r\n") + knownLine + "\r\n", 1, 0},
        {"empty", "", 0, 0},
    };
    // The line cut short lacks only its '\n' and still counts as bad: without a line end a line is
    // not known to be complete. In the multiplier case 15 * 3 = 45 agrees with the win, so only
    // the final cards contradict it.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryStats s = statsOf(c.bytes);
        EXPECT_EQ(s.hands, c.hands);
        EXPECT_EQ(s.lines - s.hands, c.bad);
    }
}

// Thousands of hands of both games, read in a run that has built no tables yet: the batch is
// analysed on all cores, and each final hand must still be what its multiplier says.
TEST_F(History, AHistoryOfBothGamesIsReadWholeOnAllCores) {
    std::mt19937 rng(11);
    std::string bytes(historyHeader);
    constexpr int hands = 6000;
    for (int n = 0; n < hands; ++n) {
        HandRecord r{};
        r.bet = static_cast<std::int16_t>(rng() % 5 + 1);
        std::vector<std::int16_t> deck = shuffledDeck(rng, r.bet);
        // The same five cards are dealt and final, with all five held (mask 31), so each record is
        // consistent without working out a draw.
        std::copy(deck.begin(), deck.begin() + 5, r.dealt);
        std::copy(deck.begin(), deck.begin() + 5, r.final);
        r.held = 31;
        r.multiplier = static_cast<std::int16_t>(rules::multiplier(asInts(r.final), r.bet));
        r.win = static_cast<std::int16_t>(r.multiplier * r.bet);
        // Both pays are a plain 1,0000 and not the true odds of the deal. The reader takes them
        // from the line, and they need only be in range with the chosen pay no higher than the
        // best.
        r.bestPay = r.chosenPay = payScale;
        bytes += historyLine(r, christmasMorning + n);
    }
    HistoryStats s = statsOf(bytes);
    EXPECT_EQ(s.hands, hands);
    // lines equal to hands means that not one line was counted as bad.
    EXPECT_EQ(s.lines, hands);
}

// A dealt royal flush, kept whole and then broken up: best play's final hand is known.
TEST_F(History, TheSummaryHoldsEachHandAgainstTheBestHoldOfItsDeal) {
    std::string bytes =
        std::string(historyHeader) +
        "2026-12-25T10:00:00;1;As Ks Qs Js 10s;12345;As Ks Qs Js 10s;30;30;30,0000;30,0000;60\n"
        "2026-12-25T10:00:09;2;As Ks Qs Js 10s;1234;As Ks Qs Js 2d;0;0;30,0000;1,0000;0\n";
    HistoryStats s = statsOf(bytes);
    ASSERT_EQ(s.hands, 2);
    EXPECT_EQ(s.staked, 3);
    EXPECT_EQ(s.won, 30);
    EXPECT_EQ(s.collected, 60);
    // Pays are summed times the stake: the best holds give 30 * 1 + 30 * 2 = 90, the chosen ones
    // 30 * 1 + 1 * 2 = 32. The difference of 58 comes from the second hand alone.
    EXPECT_EQ(s.bestPay, 90 * payScale);
    EXPECT_EQ(s.chosenPay, 32 * payScale);
    EXPECT_EQ(s.offBest, 1);
    EXPECT_EQ(s.finals[straightFlush], 1);
    EXPECT_EQ(s.finals[noWin], 1);
    EXPECT_EQ(s.bestFinals[straightFlush], 2 * shareScale) << "best play keeps both royal flushes";
    // The first hand was played best and cost nothing, so it is not listed.
    ASSERT_EQ(s.costliest.size(), 1u);
    EXPECT_EQ(s.costliest[0].cost, 58 * payScale);
    std::FILE* out = std::tmpfile();
    printStats(out, s, "historia.csv");
    std::rewind(out);
    std::string printed;
    // c is an int so that EOF stays distinct from every byte value, including those of the UTF-8
    // letters.
    for (int c; (c = std::fgetc(out)) != EOF;) printed += static_cast<char>(c);
    std::fclose(out);
    // 58 marks lost on 3 staked is 1933,33 percentage points. One straight flush in two hands is
    // 50 %, while best play would have had it in both, 100 %.
    for (const char* line :
         {"Pitosi antoivat pois 1933,33 prosenttiyksikköä eli 58,00 mk.\n",
          "  1. 58,0000 mk, panos 2: jako As Ks Qs Js 10s; pidit As Ks Qs Js; paras As Ks Qs Js 10s\n",
          "  Värisuora            1    50,00 %    100,00 %\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line << "in\n" << printed;
}

TEST_F(History, AppendsStartANewFileWithTheHeaderAndACutLineEndsBeforeTheNext) {
    const std::string line = knownLine + "\n";
    ASSERT_EQ(appendHistory(historyFileName, line), 0);
    EXPECT_EQ(bytesOf(historyFileName), std::string(historyHeader) + line);
    // The temporary stream is closed at the end of this statement, so the partial line is on disk
    // before the next append looks at the file.
    std::ofstream(historyFileName, std::ios::app) << "2026-12-25T10:0";  // a crash in a write
    ASSERT_EQ(appendHistory(historyFileName, line), 0);
    EXPECT_EQ(bytesOf(historyFileName), std::string(historyHeader) + line + "2026-12-25T10:0\n" + line);
    // The file still exists but is empty, so the header must depend on its size and not only on
    // whether it is there.
    fs::resize_file(historyFileName, 0);
    ASSERT_EQ(appendHistory(historyFileName, line), 0);
    EXPECT_EQ(bytesOf(historyFileName), std::string(historyHeader) + line) << "an emptied file";
}

// Plays hands by keys with stderr caught in a pipe, which no file-size limit cuts; returns
// what the game printed there.
std::string playCatchingStderr(int hands) {
    // Text still buffered belongs to the old stderr and must leave before descriptor 2 is
    // redirected.
    std::fflush(stderr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    // Once pipeEnds[1] is closed below, descriptor 2 is the pipe's only write end. Putting saved
    // back later closes that too, so the read loop meets the end of the data instead of waiting.
    int saved = ::dup(2);
    ::dup2(pipeEnds[1], 2);
    ::close(pipeEnds[1]);
    Player player{std::mt19937(7), hands};
    // No lines can be expected in the file here, so beforeDeal() skips its count.
    player.fileKept = false;
    hl::start({}, {});
    player.arm();
    auto outcome = hl::run([] {
        startAsTheProgramDoes();
        playGame(0);
    });
    // Must come before descriptor 2 is put back, or buffered messages would miss the pipe.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    EXPECT_NE(outcome.kind, hl::Outcome::Mismatch) << outcome.message;
    EXPECT_EQ(static_cast<int>(player.seen.size()), hands) << "the game plays on";
    std::string text;
    char buffer[4096];
    // The pipe is read only after the run, so what the game prints must fit in the pipe's buffer
    // or the write would block.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(pipeEnds[0]);
    return text;
}

TEST_F(History, AWriteThatFailsGivesOneLineOnStderrAndTheGamePlaysOn) {
    startHistory();  // a write past the size limit fails instead of ending the program
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be set
    // again without privileges.
    struct rlimit small = old;
    // Room for the header and 10 bytes more, too little for any hand's line, so the first hand
    // already fails.
    small.rlim_cur = historyHeader.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string limited = playCatchingStderr(3);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Only the first failure of a run is reported: the folder case below stays silent.
    EXPECT_EQ(std::count(limited.begin(), limited.end(), '\n'), 1) << limited;
    EXPECT_NE(limited.find(historyFileName), std::string::npos) << limited;
    fs::remove(historyFileName);
    fs::create_directory(historyFileName);  // in the way of the file, even for root
    // A failure was already reported in this process, so the new one prints nothing. The direct
    // call below shows that the error itself is still returned.
    EXPECT_EQ(playCatchingStderr(2), "");
    EXPECT_EQ(appendHistory(historyFileName, knownLine + "\n"), EISDIR);
}

TEST_F(History, LinesAppendedByTwoRunsAtOnceNeverMix) {
    constexpr int perRun = 3000;
    // The lines differ only in the collected amount, so each can be traced to its writer and any
    // mixture matches neither.
    const std::string lines[2] = {knownLine + "\n", withFields({{9, "9990"}}) + "\n"};
    pid_t runs[2];
    for (int k = 0; k < 2; ++k) {
        runs[k] = ::fork();
        ASSERT_GE(runs[k], 0);
        // The child leaves through _exit, so it neither forks again in this loop nor runs the
        // fixture's clean-up on the folder it shares with the parent.
        if (runs[k] == 0) {
            for (int i = 0; i < perRun; ++i)
                if (appendHistory(historyFileName, lines[k]) != 0) ::_exit(1);
            ::_exit(0);
        }
    }
    // Both children must have ended before the file is read, or the counts could fall short.
    for (pid_t p : runs) {
        int status = 0;
        ::waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int counts[2] = {};
    for (const std::string& l : linesOf(historyFileName)) {
        // Two runs that both find a new file may each add a header or leave an empty line, and
        // that is allowed here.
        if (l.empty() || l + "\n" == historyHeader) continue;  // see takeLine
        bool first = l + "\n" == lines[0], second = l + "\n" == lines[1];
        ASSERT_TRUE(first || second) << "a mixed line: " << l;
        // second is false or true, so it picks counts[0] or counts[1].
        ++counts[second];
    }
    // Exact numbers show that no line was lost or overwritten, beyond none being mixed.
    EXPECT_EQ(counts[0], perRun);
    EXPECT_EQ(counts[1], perRun);
}

}  // namespace
