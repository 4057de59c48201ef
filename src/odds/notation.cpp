// Card names: the ranks and suits as letters, symbols and Finnish words, read and written.
#include "odds/notation.h"

#include <cctype>

#include "game/cards.h"

namespace {

struct RankName {
    std::string_view text;  // upper case
    std::int16_t rank;      // 1 ace .. 13 king
};

// The first row of each rank is the one cardName writes.
constexpr RankName rankNames[] = {
    {"A", 1}, {"2", 2},   {"3", 3},  {"4", 4},  {"5", 5},  {"6", 6},  {"7", 7},  {"8", 8},
    {"9", 9}, {"10", 10}, {"J", 11}, {"Q", 12}, {"K", 13}, {"T", 10}, {"R", 12},
};

struct SuitName {
    std::string_view text;  // lower case, or the symbol in UTF-8
    std::int16_t suit;      // 0 clubs, 1 spades, 2 diamonds, 3 hearts
};

// The first row of each suit is the one cardName writes.
constexpr SuitName suitNames[] = {
    {"c", 0},      {"s", 1},      {"d", 2},  {"h", 3},  {"\u2663", 0}, {"\u2660", 1},
    {"\u2666", 2}, {"\u2665", 3}, {"ri", 0}, {"pa", 1}, {"ru", 2},     {"he", 3},
};

// The text with ASCII letters folded to lower case; other bytes (UTF-8 symbols) stay.
std::string lowered(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The suit of the text after the rank, or -1.
int suitOfName(std::string_view text) {
    for (const SuitName& n : suitNames)
        if (n.text == text) return n.suit;
    return -1;
}

}  // namespace

std::string cardName(std::int16_t code) {
    if (code == jokerCode) return "JK";
    if (code < 1 || code > 52) return "";
    int rank = code % 13 == 0 ? 13 : code % 13;
    int suit = (code - rank) / 13;
    std::string name(rankNames[rank - 1].text);
    return name + std::string(suitNames[suit].text);
}

std::int16_t parseCard(std::string_view text) {
    std::string s = lowered(text);
    if (s == "jk" || s == "jokeri") return jokerCode;
    for (const RankName& r : rankNames) {
        std::string rank = lowered(r.text);
        if (s.size() <= rank.size() || s.compare(0, rank.size(), rank) != 0) continue;
        int suit = suitOfName(std::string_view(s).substr(rank.size()));
        if (suit >= 0) return static_cast<std::int16_t>(suit * 13 + r.rank);
    }
    return 0;
}

std::string cardsText(const std::int16_t* codes, unsigned mask) {
    std::string text;
    for (int i = 0; i < 5; ++i)
        if (mask & (1u << i)) text += (text.empty() ? "" : " ") + cardName(codes[i]);
    return text;
}
