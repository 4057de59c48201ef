// The card notation: every code's name reads back as the code, and the other spellings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/cards.h"
#include "odds/notation.h"

namespace {

TEST(Notation, EveryCardsNameReadsBackAsItsCode) {
    // The range takes in the joker, code 53, whose name must read back like any other.
    for (std::int16_t code = 1; code <= jokerCode; ++code) {
        std::string name = cardName(code);
        SCOPED_TRACE(name);
        EXPECT_EQ(parseCard(name), code);
    }
    // Codes just outside 1 to 53 and far beyond give an empty name.
    for (std::int16_t code : {0, -1, 54, 200}) EXPECT_EQ(cardName(code), "");
}

TEST(Notation, NamesAndSpellings) {
    // A code of 0 means that the text is no card. The last such case is a suit sign cut after two
    // of its three UTF-8 bytes.
    struct Case {
        const char* text;
        std::int16_t code;
    };
    // Codes: suit * 13 + rank, clubs 0, spades 1, diamonds 2, hearts 3; the joker 53.
    const Case cases[] = {
        {"Ac", 1},       {"10h", 49},    {"Th", 49},  {"tH", 49},     {"Qd", 38},      {"Ks", 26},
        {"2c", 2},       {"JK", 53},     {"jk", 53},  {"Jokeri", 53}, {"A\u2660", 14}, {"K\u2665", 52},
        {"5\u2666", 31}, {"9\u2663", 9}, {"Rru", 38}, {"Ari", 1},     {"7PA", 20},     {"Jhe", 50},
        {"", 0},         {"A", 0},       {"1c", 0},   {"11c", 0},     {"Ax", 0},       {"Acc", 0},
        {"10", 0},       {"c", 0},       {"JKs", 0},  {" Ac", 0},     {"A\u2664", 0},  {"\xe2\x99", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCard(c.text), c.code);
    }
    // Several spellings read as 49, since 3 * 13 + 10 = 49, but cardName writes just one of them:
    // 10h, not Th.
    EXPECT_EQ(cardName(49), "10h");
    EXPECT_EQ(cardName(1), "Ac");
    EXPECT_EQ(cardName(38), "Qd");
    EXPECT_EQ(cardName(26), "Ks");
}

}  // namespace
