// The hand history's line: how the game writes a hand and how the statistics read it back,
// and the game's notes of the hand as it goes.
#include "history/history.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <utility>

#include "game/cards.h"
#include "game/state.h"
#include "odds/besthold.h"
#include "odds/notation.h"
#include "odds/odds.h"
#include "platform/platform.h"

bool keepHistory = false;

namespace {

constexpr int fieldCount = 10;
constexpr std::int32_t maxPay = 40 * payScale;  // no hand pays more than 40 per mark

// ---- writing ----------------------------------------------------------------------------

// Ten-thousandths of a mark per mark, rounded half up, of a hold's pays over its draws.
std::int32_t scaledPay(const HoldOutcome& hold) {
    return static_cast<std::int32_t>((hold.paySum * payScale * 2 + hold.draws) / (2 * hold.draws));
}

// "1,2345": the pay with a decimal comma and four decimals.
std::string payText(std::int32_t pay) {
    char text[16];
    std::snprintf(text, sizeof text, "%d,%04d", pay / payScale, pay % payScale);
    return text;
}

// The held positions as digits in order.
std::string heldText(std::uint8_t held) {
    std::string text;
    for (int i = 0; i < 5; ++i)
        if (held & (1u << i)) text += static_cast<char>('1' + i);
    return text;
}

// The local time as 2026-12-25T10:00:00.
std::string timeText(long seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    char text[32] = "0000-00-00T00:00:00";
    // Written field by field: the page's strftime is a large script of its own.
    if (::localtime_r(&t, &local))
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

struct ErrorText {
    int error;
    const char* text;
};
// Why a line was not written, for the one message of a run.
// clang-format off
constexpr ErrorText errorTexts[] = {
    {EACCES, "ei kirjoitusoikeutta"},
    {EPERM,  "ei kirjoitusoikeutta"},
    {EROFS,  "levy on vain luettava"},
    {ENOSPC, "levy on täynnä"},
    {EDQUOT, "levytila on käytetty loppuun"},
    {EFBIG,  "tiedosto on liian suuri"},
    {EISDIR, "samanniminen kansio on tiellä"},
};
// clang-format on

// One line on stderr, the first time a write fails in this run.
void reportFailure(int error) {
    static bool reported = false;
    if (reported) return;
    reported = true;
    const char* why = "kirjoitus epäonnistui";
    for (const ErrorText& e : errorTexts)
        if (e.error == error) why = e.text;
    std::fprintf(stderr, "kultakuningas: käsiä ei voi tallentaa tiedostoon %s (%s); peli jatkuu\n",
                 historyFileName, why);
}

// ---- reading ----------------------------------------------------------------------------

// Splits the line at ';' into exactly fieldCount fields.
bool splitFields(std::string_view line, std::array<std::string_view, fieldCount>& fields) {
    for (int n = 0; n < fieldCount; ++n) {
        std::size_t end = line.find(';');
        bool last = n == fieldCount - 1;
        if (last != (end == std::string_view::npos)) return false;
        fields[n] = line.substr(0, end);
        if (!last) line.remove_prefix(end + 1);
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of one to five digits, no sign, at most limit.
bool readNumber(std::string_view text, int limit, int& value) {
    if (text.empty() || text.size() > 5) return false;
    value = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value <= limit;
}

// The digits at [at, at + n) of text as a number within low..high.
bool timePart(std::string_view text, std::size_t at, std::size_t n, int low, int high) {
    int value = 0;
    return readNumber(text.substr(at, n), high, value) && value >= low;
}

// 2026-12-25T10:00:00, each part within its calendar range.
bool readTime(std::string_view text) {
    return text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
           text[16] == ':' && timePart(text, 0, 4, 0, 9999) && timePart(text, 5, 2, 1, 12) &&
           timePart(text, 8, 2, 1, 31) && timePart(text, 11, 2, 0, 23) && timePart(text, 14, 2, 0, 59) &&
           timePart(text, 17, 2, 0, 60);
}

// "12,3456" within 0..40 marks per mark.
bool readPay(std::string_view text, std::int32_t& pay) {
    std::size_t comma = text.find(',');
    int whole = 0, part = 0;
    if (comma == std::string_view::npos || text.size() - comma != 5) return false;
    if (!readNumber(text.substr(0, comma), 99, whole) || !readNumber(text.substr(comma + 1), 9999, part))
        return false;
    pay = whole * payScale + part;
    return pay <= maxPay;
}

// The first and the last byte of a name the game writes tell it apart from the others: only
// the ten has three bytes, and no name of two bytes begins with its 1. -1 for any other text.
int nameKey(std::string_view name) {
    bool ten = name.size() == 3 && name[0] == '1' && name[1] == '0';
    if (!ten && (name.size() != 2 || name[0] == '1')) return -1;
    auto first = static_cast<unsigned char>(name.front()), last = static_cast<unsigned char>(name.back());
    return first < 128 && last < 128 ? first << 7 | last : -1;
}

constexpr std::size_t nameKeys = std::size_t{128} * 128;
using NameTable = std::array<std::int16_t, nameKeys>;

// The codes of the names the game writes, by key: the reader finds them without the general
// parser, which would take most of the reading of a long history.
const NameTable& writtenNames() {
    static const NameTable table = [] {
        NameTable t{};
        for (std::int16_t code = 1; code <= jokerCode; ++code) t[nameKey(cardName(code))] = code;
        return t;
    }();
    return table;
}

// The code of one written card, 0 when it is none.
std::int16_t readCard(std::string_view text) {
    int key = nameKey(text);
    std::int16_t code = key < 0 ? 0 : writtenNames()[key];
    if (code != 0) return code;
    // Another spelling of the notation, as the player may have typed it.
    return text.empty() ? 0 : parseCard(text);
}

// Five cards separated by single spaces.
bool readCards(std::string_view text, std::int16_t* codes) {
    for (int i = 0; i < 5; ++i) {
        std::size_t end = text.find(' ');
        if ((i < 4) == (end == std::string_view::npos)) return false;
        codes[i] = readCard(text.substr(0, end));
        if (codes[i] == 0) return false;
        text.remove_prefix(i < 4 ? end + 1 : text.size());
    }
    return true;
}

// Held positions as digits 1..5, ascending, at least one.
bool readHeld(std::string_view text, std::uint8_t& held) {
    held = 0;
    int last = 0;
    for (char c : text) {
        if (c < '1' || c > '5' || c - '0' <= last) return false;
        last = c - '0';
        held = static_cast<std::uint8_t>(held | 1u << (last - 1));
    }
    return held != 0;
}

// True when the cards are a deal of the bet's deck and the second deal replaced exactly the
// cards not held, with cards not seen before in the hand.
bool cardsAgree(const HandRecord& r) {
    int top = r.bet > 2 ? jokerCode : 52;
    for (int i = 0; i < 5; ++i) {
        bool held = r.held & (1u << i);
        if (r.dealt[i] > top || r.final[i] > top || held != (r.final[i] == r.dealt[i])) return false;
        for (int j = 0; j < i; ++j)
            if (r.dealt[j] == r.dealt[i] || r.final[j] == r.final[i]) return false;
        for (int j = 0; j < 5 && !held; ++j)
            if (r.final[i] == r.dealt[j]) return false;
    }
    return true;
}

// True when the multiplier is one the bet's pay table has and the money follows from it.
bool moneyAgrees(const HandRecord& r) {
    constexpr std::int16_t paid[] = {0, 2, 3, 4, 5, 10, 15, 30, 40};
    bool known = std::find(std::begin(paid), std::end(paid), r.multiplier) != std::end(paid);
    // Two pairs and three of a kind pay 3 at bets 1 and 2, 2 above; only the joker makes 40.
    bool ofBet = r.bet > 2 ? r.multiplier != 3 : r.multiplier != 2 && r.multiplier != 40;
    return known && ofBet && r.win == r.multiplier * r.bet && (r.win != 0 || r.collected == 0) &&
           r.chosenPay <= r.bestPay;
}

}  // namespace

// ---- the game's side --------------------------------------------------------------------

void startHistory() {
    keepHistory = true;
    std::signal(SIGXFSZ, SIG_IGN);
}

HandRecord dealtHand() {
    HandRecord r{};
    r.bet = bet;
    for (int i = 0; i < 5; ++i) {
        r.dealt[i] = hand[i] != 0 ? hand[i] : discards[i];
        if (hand[i] != 0) r.held = static_cast<std::uint8_t>(r.held | 1u << i);
    }
    return r;
}

void noteFinalHand(HandRecord& record, std::int16_t multiplier) {
    std::copy(hand, hand + 5, record.final);
    record.multiplier = multiplier;
    record.win = static_cast<std::int16_t>(multiplier * record.bet);
}

void addExpectedPays(HandRecord& record) {
    DealOdds odds = bestHoldOdds(record.dealt, record.bet);
    if (odds.valid) {
        record.bestPay = scaledPay(odds.holds[odds.best]);
        record.chosenPay = scaledPay(odds.holds[record.held]);
    }
}

void recordHand(HandRecord& record, std::int16_t collected) {
    record.collected = collected;
    if (!keepHistory) return;
    addExpectedPays(record);
    int error = appendHistory(historyFileName, historyLine(record, platform::time(nullptr)));
    if (error != 0) reportFailure(error);
}

// ---- the line ---------------------------------------------------------------------------

std::string historyLine(const HandRecord& r, long seconds) {
    return timeText(seconds) + ';' + std::to_string(r.bet) + ';' + cardsText(r.dealt) + ';' +
           heldText(r.held) + ';' + cardsText(r.final) + ';' + std::to_string(r.multiplier) + ';' +
           std::to_string(r.win) + ';' + payText(r.bestPay) + ';' + payText(r.chosenPay) + ';' +
           std::to_string(r.collected) + '\n';
}

bool parseHistoryLine(std::string_view line, HandRecord& r) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::array<std::string_view, fieldCount> f;
    int bet = 0, multiplier = 0, win = 0, collected = 0;
    if (!splitFields(line, f) || !readTime(f[0]) || !readNumber(f[1], 5, bet) || bet < 1 ||
        !readCards(f[2], r.dealt) || !readHeld(f[3], r.held) || !readCards(f[4], r.final) ||
        !readNumber(f[5], 40, multiplier) || !readNumber(f[6], 200, win) || !readPay(f[7], r.bestPay) ||
        !readPay(f[8], r.chosenPay) || !readNumber(f[9], winningsCap, collected))
        return false;
    r.bet = static_cast<std::int16_t>(bet);
    r.multiplier = static_cast<std::int16_t>(multiplier);
    r.win = static_cast<std::int16_t>(win);
    r.collected = static_cast<std::int16_t>(collected);
    return cardsAgree(r) && moneyAgrees(r);
}
