// Saving and resuming: the bytes of POKER.DAT, the records read back, the name entry and
// the status messages.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bitmap_text.h"
#include "program_state.h"
#include "save/save.h"
#include "scratch_folder.h"
#include "shell/shell.h"

using namespace platform;
namespace hl = platform::headless;
namespace fs = std::filesystem;

namespace {

// A title item that ends puts this line back on the status line, so finding it again shows that
// the message before it is gone.
const char* const prompt = "Valitse V\x84lily\x94nnill\x84 ja Enterill\x84";

// POKER.DAT is named without a path and "." is listed, so the tests need the scratch folder to be
// the current directory while they run.
class Save : public ::testing::Test {
protected:
    ScratchFolder scratch{"save"};
    const fs::path& dir = scratch.path();
    void SetUp() override { resetProgramState(); }
};

// Binary mode and stream-buffer iterators hand over the raw bytes, so "\r\r\n" arrives unchanged
// and no white space is skipped. A file that can't be opened reads as an empty string.
std::string bytesOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The string goes out by its length, zero bytes included, and the
// temporary stream closes at the end of the statement, so the next line can open the finished
// file.
void writeBytes(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// Sorted because a directory is listed in no fixed order. Comparing the whole list also catches a
// temporary file left behind by a save.
std::vector<std::string> namesInDirectory() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs one menu operation on the title screen, as the main menu would, with the script.
hl::Outcome runItem(void (*item)(), std::vector<hl::Step> script, const hl::Config& config = {}) {
    // Takes up the title's own pause. Without it, a messageShown step, which also waits for a
    // pause, would be spent on the title before the item has shown anything.
    script.insert(script.begin(), hl::check({}, hl::Wait::Delay, "the pause of the title's mouse label"));
    hl::start(config, std::move(script));
    return hl::run([item] {
        startGraphics();
        mouseDriverButtons = resetMouse();
        drawTitleScreen();
        item();
    });
}

// Saves winnings and bet under the keys typed; true when no failure was reported, which
// shows as the 1111 ms of a message after the last key.
bool saveAs(std::vector<hl::Step> keys, int won, int stake) {
    winnings = static_cast<std::int16_t>(won);
    bet = static_cast<std::int16_t>(stake);
    // Stays -1 if the check before Enter is never reached, which the test for 0 or more then
    // reports as a name not asked for.
    double typedAt = -1;
    // Searches from the back, as steps such as messageShown may follow the Enter. The keys must
    // hold an Enter: without one the insertion point below would lie before the first step.
    auto enter = std::find_if(keys.rbegin(), keys.rend(),
                              [](const hl::Step& k) { return k.kind == hl::Step::KeyCode && k.a == '\r'; });
    // A reverse iterator's base() is one past its element, so base() - 1 is the Enter itself and
    // the check lands just before it: "abc\r" runs as a, b, c, check, Enter.
    keys.insert(enter.base() - 1, hl::check([&] { typedAt = hl::nowMs(); }, hl::Wait::Key, "before Enter"));
    auto outcome = runItem(saveGame, std::move(keys));
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_GE(typedAt, 0) << "the name was asked";
    return hl::nowMs() - typedAt < 1111;
}

// The record findSavedGame gives for typed in the file's bytes, as "winnings/bet", or "-".
std::string lookUp(const std::string& bytes, const char* typed) {
    // Goes through the file layer and the record reader alone, without screen or name entry. The
    // typed name must therefore come as the entry's result is handed over, with its closing "\n".
    writeBytes("POKER.DAT", bytes);
    DosFile* f = dosOpen("POKER.DAT", "r");
    if (!f) return "no file";
    SaveRecord r{};
    bool found = findSavedGame(f, typed, r);
    dosClose(f);
    return found ? std::to_string(r.winnings) + "/" + std::to_string(r.bet) : "-";
}

// The Enter that ends the name is stored with it and the line end follows, hence "\r\r\n" after a
// name but "\r\n" after a number. On reading both CRs drop out, so "ABC\r\r\n" is matched by
// "ABC\n".
struct SavedCase {
    const char* keys;
    int winnings, bet;
    const char* bytes;
    const char* typed;  // the name as the resume hands it to the reader
};
// Enter alone is a valid, empty name. Plain letters are put in upper case while the CP437 codes
// stay as they are, and "max 12 chars" is exactly 12 characters long.
constexpr SavedCase savedCases[] = {
    {"abc\r", 150, 3, "ABC\r\r\n150\r\n3\r\n", "ABC\n"},
    {"\r", 150, 3, "\r\r\n150\r\n3\r\n", "\n"},
    {"\x84\x94\x86z\r", 1000, 5, "\x84\x94\x86Z\r\r\n1000\r\n5\r\n", "\x84\x94\x86Z\n"},
    {"max 12 chars\r", 9999, 1, "MAX 12 CHARS\r\r\n9999\r\n1\r\n", "MAX 12 CHARS\n"},
};

TEST_F(Save, TheRecordIsWrittenInDosBytesAndReadBackExactly) {
    for (const SavedCase& c : savedCases) {
        SCOPED_TRACE(c.keys);
        resetProgramState();
        EXPECT_TRUE(saveAs(hl::type(c.keys), c.winnings, c.bet));
        std::string bytes = bytesOf("POKER.DAT");
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(lookUp(bytes, c.typed), std::to_string(c.winnings) + "/" + std::to_string(c.bet));
        EXPECT_EQ(namesInDirectory(), std::vector<std::string>{"POKER.DAT"});
    }
}

// The file ends up with the second record alone: a save does not append, although the reader copes
// with several records.
TEST_F(Save, ASecondSaveReplacesTheFirst) {
    EXPECT_TRUE(saveAs(hl::type("first\r"), 10, 2));
    EXPECT_TRUE(saveAs(hl::type("second\r"), 20, 4));
    EXPECT_EQ(bytesOf("POKER.DAT"), "SECOND\r\r\n20\r\n4\r\n");
}

// The bytes are a std::string so that a case can hold zero bytes, given with an explicit length; a
// plain literal would be cut at the first one.
struct ReadCase {
    const char* what;
    std::string bytes;
    const char* typed;
    const char* found;  // "winnings/bet", or "-" for none
};
// A record is three lines: name, winnings, bet. Winnings above 9999 become 9999, and a record with
// 0 or less is skipped without displacing an earlier match. A bet outside 1 to 5, or a missing
// one, becomes 1. Code 26 ends the text, so "15", 26, "0" gives winnings 15 and bet 1. A name line
// that is too long is still consumed whole, so the lines after it keep their roles. Literals are
// split after \x1A because a following B or 0 would be read as part of the hex code.
const ReadCase readCases[] = {
    {"the last match wins", "A\n10\n1\nB\n20\n2\nA\n30\n3\nB\n40\n4\n", "A\n", "30/3"},
    {"a name must match whole", "AB\n10\n1\n", "A\n", "-"},
    {"lower case in the file", "abc\n10\n1\n", "ABC\n", "-"},
    {"four digits", "A\r\r\n1000\r\n3\r\n", "A\n", "1000/3"},
    {"the cap", "A\n9999\n5\n", "A\n", "9999/5"},
    {"above the cap", "A\n10000\n2\n", "A\n", "9999/2"},
    {"far above the cap", "A\n" + std::string(300, '9') + "\n2\n", "A\n", "9999/2"},
    {"leading zeros", "A\n" + std::string(300, '0') + "42\n2\n", "A\n", "42/2"},
    {"as atoi reads it", "A\n \t+42x7\n 3 \n", "A\n", "42/3"},
    {"winnings 0 skipped", "A\n50\n2\nA\n0\n3\n", "A\n", "50/2"},
    {"negative winnings skipped", "A\n-5\n3\n", "A\n", "-"},
    {"no digits skipped", "A\nabc\n3\n", "A\n", "-"},
    {"bet 0", "A\n50\n0\n", "A\n", "50/1"},
    {"bet 7", "A\n50\n7\n", "A\n", "50/1"},
    {"bet -3", "A\n50\n-3\n", "A\n", "50/1"},
    {"bet line missing", "A\n50\n", "A\n", "50/1"},
    {"winnings line missing", "A\n", "A\n", "-"},
    {"LF only", "A\n150\n3\n", "A\n", "150/3"},
    {"CR only", "A\r\r150\r3\r", "A\n", "-"},
    {"cut by 26",
     "A\n150\n3\n\x1A"
     "B\n20\n2\n",
     "B\n", "-"},
    {"26 in the winnings",
     "A\n15\x1A"
     "0\n3\n",
     "A\n", "15/1"},
    {"name line longer than 12", "ABCDEFGHIJKLMNOP\n150\n3\nX\n20\n2\n", "ABCDEFGHIJKLM\n", "-"},
    {"records after a long name stay in step", "ABCDEFGHIJKLMNOP\n150\n3\nX\n20\n2\n", "X\n", "20/2"},
    {"no final line end on the name", "A", "A\n", "-"},
    {"a zero byte in the name", std::string("A\0B\n10\n1\nA\n20\n2\n", 16), "A\n", "20/2"},
    {"binary garbage", std::string("\xff\x00\x01\x80\n\n\x1b\x08\x7f\n\xfe\n", 12), "\n", "-"},
    {"empty file", "", "A\n", "-"},
};

TEST_F(Save, RecordsReadBackAsTheGameCanPlayThem) {
    for (const ReadCase& c : readCases) EXPECT_EQ(lookUp(c.bytes, c.typed), c.found) << c.what;
}

// The reader of the DOS program: lines taken with limits of 13, 4 and 2 characters.
std::string dosLookUp(const std::string& bytes, const char* typed) {
    // Each buffer is one larger than its limit, for the closing zero. Winnings of "1000" fill
    // theirs and leave the line end to be read as the bet, so this reader is right only up to
    // three digits.
    writeBytes("POKER.DAT", bytes);
    DosFile* f = dosOpen("POKER.DAT", "r");
    char name[14], won[5], stake[3];
    std::string found = "-";
    while (dosGets(name, 14, f)) {
        // A failed read at the end of the file leaves no new text, so the buffer is emptied and
        // atoi gives 0 rather than a number from an earlier record.
        if (!dosGets(won, 5, f)) won[0] = '\0';
        if (!dosGets(stake, 3, f)) stake[0] = '\0';
        if (!std::strcmp(name, typed))
            found = std::to_string(std::atoi(won)) + "/" + std::to_string(std::atoi(stake));
    }
    dosClose(f);
    return found;
}

TEST_F(Save, FilesTheDosReaderReadRightReadTheSame) {
    // The longest name has 12 characters, which with its line end just fits the old reader's limit
    // of 13.
    const char* names[] = {"", "A", "OLLI", "\x8E\x84KK\x99", "TWELVE CHARS"};
    // The fixed seed makes the same files on each run, so a mismatch can be repeated.
    std::mt19937 random(8);
    for (int file = 0; file < 300; ++file) {
        std::string bytes;
        // 0 to 4 records for five names: the empty file occurs, at least one name is missing from
        // each file, and repeated names put the last-match rule to use.
        int records = static_cast<int>(random() % 5);
        for (int r = 0; r < records; ++r) {
            bytes += std::string(names[random() % 5]) + "\r\r\n";
            // Winnings stay within 1 to 999 and bets within 1 to 5, the range in which the old
            // reader stays in step and the new one corrects nothing.
            bytes += std::to_string(1 + random() % 999) + "\r\n" + std::to_string(1 + random() % 5) + "\r\n";
        }
        for (const char* name : names) {
            std::string typed = std::string(name) + "\n";
            EXPECT_EQ(lookUp(bytes, typed.c_str()), dosLookUp(bytes, typed.c_str())) << bytes;
        }
    }
}

// ---- the name entry ----------------------------------------------------------------------

// The name enterName returns for the keys, as a string of its bytes up to the zero.
std::string nameFor(std::vector<hl::Step> keys) {
    // Static because the item is passed as a plain function pointer, which allows the lambda no
    // captures.
    static char name[15];
    // Filled with a character other than zero, so a missing end mark shows up as trailing "#" in
    // the result; strnlen keeps the reading inside the array.
    std::memset(name, '#', sizeof name);
    auto outcome = runItem([] { enterName(449, 369, name); }, std::move(keys));
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    return std::string(name, strnlen(name, sizeof name));
}

// The first case shows that a backspace on an empty entry does no harm. The second tells emptying
// from deleting one character: if only the last went, "ab", backspace, "x", backspace would leave
// "A".
TEST_F(Save, BackspaceEmptiesTheEntryEvenTwiceInARow) {
    EXPECT_EQ(nameFor(hl::type("ab\x08\x08"
                               "c\r")),
              "C\r");
    EXPECT_EQ(nameFor(hl::type("ab\x08x\x08\r")), "\r");
}

// After 13 characters an Enter fills place 14 as a character and does not end the entry. Further
// keys overwrite that place, so "xyz" leaves Z there, and a backspace has to empty the entry
// before Enter can end it.
TEST_F(Save, Enter14thTakesThePlaceAndTheEntryGoesOn) {
    EXPECT_EQ(nameFor(hl::type("abcdefghijkl\r")), "ABCDEFGHIJKL\r") << "12 characters and Enter";
    auto showsFourteen = [] {
        EXPECT_TRUE(textReads(450, 380, "ABCDEFGHIJKLM\r", 2, 15, 14, 560));  // within the box
    };
    EXPECT_EQ(nameFor(concat(
                  {hl::type("abcdefghijklm\r"),
                   {hl::check(showsFourteen, hl::Wait::Key, "14")},
                   hl::type("xyz"),
                   {hl::check([] { EXPECT_TRUE(textReads(450, 380, "ABCDEFGHIJKLMZ", 2, 15, 14, 560)); },
                              hl::Wait::Key, "replaced")},
                   hl::type("\x08zz\r")})),
              "ZZ\r");
}

TEST_F(Save, ControlCodesAndKeysWithoutACharacterTypeNothing) {
    // 26 would end the file, 10 split the record; F1, the cursor keys and keys whose second
    // code is 13 or 8 are read whole; CP437 letters stay as typed.
    EXPECT_EQ(nameFor(concat({hl::type("a\x1A\n\t\x1b\x7f\x01"), hl::extendedKey(59), hl::extendedKey(72),
                              hl::extendedKey(13), hl::extendedKey(8),
                              hl::type("\x84\x94\x86"
                                       "b\r")})),
              "A\x84\x94\x86"
              "B\r");
}

TEST_F(Save, TheEntryBoxStandsBesideItsMenuItem) {
    for (auto [item, y] : {std::pair{&saveGame, 369}, {&continueSavedGame, 394}}) {
        SCOPED_TRACE(y);
        resetProgramState();
        // Both items need this to get as far as the name: saving refuses winnings of 0, and
        // resuming refuses a missing file.
        winnings = 5;
        writeBytes("POKER.DAT", "OLD\n5\n1\n");
        std::vector<std::uint8_t> title;
        // Runs while the entry waits for its first key. The pixels at x 448 and at row y + 22 lie
        // just outside the box and pin down its left and lower edges.
        auto entry = [&, y = y] {
            EXPECT_TRUE(textReads(450, y + 1, "Anna nimesi :", 2, 15));
            EXPECT_TRUE(allIndex(449, y + 9, 560, y + 10, 15));
            EXPECT_TRUE(allIndex(449, y + 19, 560, y + 21, 15));
            EXPECT_EQ(screenPixels[y][448], 0) << "title background";
            EXPECT_EQ(screenPixels[y + 22][449], 0) << "title background";
            EXPECT_TRUE(statusShows("Pyyhi Peruutus-n\x84pp\x84imell\x84"));
            hl::writePng(scratch.origin() / ("name_entry_" + std::to_string(y) + ".png"));
        };
        auto typed = [y = y] { EXPECT_TRUE(textReads(450, y + 11, "Q", 2, 15)); };
        // "Q" is not in the file, so the resume also ends on the title screen instead of starting
        // a game, and both items can be held to the same final checks.
        auto outcome = runItem(item, concat({{hl::check(entry, hl::Wait::Key, "entry")},
                                             hl::type("q"),
                                             {hl::check(typed, hl::Wait::Key, "typed")},
                                             hl::type("\r")}));
        EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
        EXPECT_TRUE(allIndex(449, y, 560, y + 21, 6)) << "the box is gone";
        EXPECT_TRUE(statusShows(prompt));
    }
}

// ---- the status messages ------------------------------------------------------------------

// A check at the next pause: the status line shows the message.
hl::Step messageShown(const char* text) {
    // The text is kept as a pointer until the script runs, so pass a literal or something that
    // lives as long.
    return hl::check([text] { EXPECT_TRUE(statusShows(text)) << text; }, hl::Wait::Delay, text);
}

// Runs item with no keys at all: it must end by itself after the message, the prompt back.
void expectMessageOnly(void (*item)(), const char* message) {
    // The script holds no keys, so an item that asked for a name would run out of steps and not
    // end as Returned.
    auto outcome = runItem(item, {messageShown(message)});
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << "no name may be asked; " << outcome.message;
    // 100 ms for the title's own pause and 1111 ms for the message.
    EXPECT_GE(hl::nowMs(), 100 + 1111);
    EXPECT_TRUE(statusShows(prompt));
}

TEST_F(Save, NoWinningsNothingSaved) {
    writeBytes("POKER.DAT", "OLD\r\r\n5\r\n1\r\n");
    winnings = 0;
    expectMessageOnly(saveGame, "Eih\x84n sulla ole rahaakaan");
    EXPECT_EQ(bytesOf("POKER.DAT"), "OLD\r\r\n5\r\n1\r\n");
}

TEST_F(Save, NoFileNoNameAskedForTheResume) {
    winnings = 7;
    // Set to something other than 20, so that the 20 found afterwards shows that even a failed
    // resume resets the credits.
    credits = 3;
    expectMessageOnly(continueSavedGame, "Lukeminen ei onnistu");
    EXPECT_EQ(credits, 20);
    EXPECT_EQ(winnings, 7);
}

TEST_F(Save, ANameNotFoundLeavesTheMoney) {
    writeBytes("POKER.DAT", "OLD\r\r\n5\r\n1\r\n");
    winnings = 7;
    bet = 2;
    credits = 3;
    double typedAt = 0;
    hl::Script script = concat({hl::type("new"),
                                {hl::check([&] { typedAt = hl::nowMs(); })},
                                hl::type("\r"),
                                {messageShown("Olen pahoillani, nime\x84 ei l\x94ytynyt")}});
    auto outcome = runItem(continueSavedGame, std::move(script));
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_GE(hl::nowMs() - typedAt, 1111);
    EXPECT_EQ(credits, 20);
    EXPECT_EQ(winnings, 7);
    EXPECT_EQ(bet, 2);
}

// The file's bet passes two corrections before the first wait: one out of range becomes 1 (9 with
// winnings 40), and one above the winnings is cut to them (5 with winnings 2).
struct ResumeCase {
    const char* typed;
    const char* file;
    int winnings, bet;  // at the game's first wait
};
constexpr ResumeCase resumeCases[] = {
    {"abc\r", "ABC\r\r\n150\r\n3\r\n", 150, 3},
    {"ABC\r", "ABC\r\r\n150\r\n3\r\n", 150, 3},
    {"big\r", "BIG\r\r\n9999\r\n5\r\n", 9999, 5},
    {"two\r", "TWO\r\r\n2\r\n5\r\n", 2, 2},  // the bet is cut to the money before any input
    {"odd\r", "ODD\r\r\n40\r\n9\r\n", 40, 1},
};

TEST_F(Save, AResumedGameStartsWithCredits0AndTheSavedMoney) {
    for (const ResumeCase& c : resumeCases) {
        SCOPED_TRACE(c.typed);
        resetProgramState();
        writeBytes("POKER.DAT", c.file);
        bool waited = false;
        auto firstWait = [&] {
            waited = true;
            EXPECT_EQ(credits, 0);
            EXPECT_EQ(winnings, c.winnings);
            EXPECT_EQ(bet, c.bet);
            EXPECT_EQ(paletteValues[0], paletteValues[3]) << "the game screen is up";
        };
        hl::Script script = concat(
            {hl::type(c.typed), {hl::check(firstWait, hl::Wait::Poll, "the wait before the first deal")}});
        auto outcome = runItem(continueSavedGame, std::move(script));
        // Running out of script is the expected end here: the game is waiting for input that never
        // comes. The flag proves that the check at that wait really ran.
        EXPECT_EQ(outcome.kind, hl::Outcome::ScriptEnded) << outcome.message;
        EXPECT_TRUE(waited);
    }
}

// Makes the directory refuse new files: read-only, or, where that does not bind (root), a
// directory standing where the temporary file would be made.
void refuseNewFiles() {
    // Execute permission stays so that the old POKER.DAT can still be opened by name and compared.
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream probe("probe");
    if (!probe) return;
    probe.close();
    // Write permission has to come back first, or the probe could not be removed nor the directory
    // made.
    fs::permissions(".", fs::perms::owner_all);
    fs::remove("probe");
    std::cerr << "[ NOTE     ] running as root: a directory at POKER.DAT.tmp stands in for the "
                 "read-only directory\n";
    fs::create_directory("POKER.DAT.tmp");
}

// The failure must show before the entry: expectMessageOnly supplies no keys, so asking for a name
// first would fail the test.
TEST_F(Save, AnUnwritableDirectoryKeepsTheOldFileAndAsksNoName) {
    writeBytes("POKER.DAT", "OLD\r\r\n5\r\n1\r\n");
    refuseNewFiles();
    winnings = 9;
    expectMessageOnly(saveGame, "Kirjoitusvirhe");
    EXPECT_EQ(bytesOf("POKER.DAT"), "OLD\r\r\n5\r\n1\r\n");
}

TEST_F(Save, AWriteThatFailsAfterTheNameIsReportedAndKeepsTheOldFile) {
    writeBytes("POKER.DAT", "OLD\r\r\n5\r\n1\r\n");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error that the save can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Four bytes is less than the record, whose name line alone takes six ("NEW\r\r\n"). Only the
    // soft limit is lowered, so it can be raised again without special rights.
    small.rlim_cur = 4;
    // The limit comes in during the entry, after the check that the file can be made.
    auto limit = hl::check([&] { ::setrlimit(RLIMIT_FSIZE, &small); }, hl::Wait::Key, "limit");
    bool reported = !saveAs(concat({{limit}, hl::type("new\r"), {messageShown("Kirjoitusvirhe")}}), 150, 3);
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Restored after the size limit, so that no write meets the low limit with the default action
    // in force.
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(reported);
    EXPECT_EQ(bytesOf("POKER.DAT"), "OLD\r\r\n5\r\n1\r\n");
    EXPECT_EQ(namesInDirectory(), std::vector<std::string>{"POKER.DAT"});
}

// The host could not make the new file last (the page's storage is full): the save is a
// failed write, as one that the disk refused.
TEST_F(Save, ASaveTheHostCannotKeepIsReported) {
    hl::Config config;
    // The refusal comes after the name has been typed, unlike a folder that takes no new files,
    // which is reported before the entry.
    config.filesKept = false;
    winnings = 150;
    bet = 3;
    auto outcome = runItem(saveGame, concat({hl::type("new\r"), {messageShown("Kirjoitusvirhe")}}), config);
    EXPECT_EQ(outcome.kind, hl::Outcome::Returned) << outcome.message;
    EXPECT_GE(hl::nowMs(), 1111) << "the message stood its time";
}

}  // namespace
