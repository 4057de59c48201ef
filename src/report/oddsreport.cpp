// The printout of kultakuningas --odds. It is plain UTF-8 through stdio: it runs instead of
// the game, before any graphics, and needs nothing of the platform.
#include "report/oddsreport.h"

#include <algorithm>
#include <array>

#include "game/random.h"
#include "odds/odds.h"

namespace {

struct GameRow {
    std::int16_t bet;  // a stake of the game: its deck and its multipliers
    const char* title;
};

constexpr GameRow gameRows[] = {
    {1, "Panokset 1 ja 2: 52 korttia, ei jokeria"},
    {3, "Panokset 3-5: 53 korttia, jokeri villinä"},
};

constexpr int lineWidth = 92;  // no wider than the widest fixed lines

// Prints text after indent in lines of at most lineWidth letters, broken at spaces, for a
// sentence whose list is as long as the figures make it.
void printWrapped(std::FILE* out, const char* indent, const std::string& text) {
    std::string line = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, end - start);
        if (line != indent && letterCount(line) + 1 + letterCount(word) > lineWidth) {
            std::fprintf(out, "%s\n", line.c_str());
            line = indent;
        }
        if (line != indent) line += ' ';
        line += word;
        start = end + 1;
    }
    std::fprintf(out, "%s\n", line.c_str());
}

std::string percentText(std::int64_t num, std::int64_t den) { return decimalText(num, den, 100, 4); }

// The paying hands of the best play with their multipliers and chances, then the losses.
void printHands(std::FILE* out, const GameOdds& g) {
    std::int64_t den = g.hands * g.drawScale;
    std::fprintf(out, "  Loppukädet parhaalla pelillä:\n");
    for (const HandRow& row : handRows) {
        std::int64_t num = g.bestOutcomes[row.category];
        if (num == 0) continue;  // five of a kind without the joker
        std::fprintf(out, "    %s kerroin %2d  %8s %%   (1/%s)\n", padded(row.name, 12).c_str(),
                     g.multipliers[row.category], percentText(num, den).c_str(),
                     groupedText((2 * den + num) / (2 * num)).c_str());
    }
    std::fprintf(out, "    %s            %8s %%\n", padded("Ei voittoa", 12).c_str(),
                 percentText(g.bestOutcomes[noWin], den).c_str());
}

using CodeChances = std::array<std::int32_t, 54>;  // by code: values of rand giving it, of 32768

// The codes of firstCode..lastCode that have this chance, as "1, 7, ... ja 46".
std::string favouredCodes(const CodeChances& chances, int firstCode, int lastCode, std::int32_t chance) {
    std::string list;
    for (int code = firstCode; code <= lastCode; ++code) {
        if (chances[code] != chance) continue;
        if (!list.empty()) list += ", ";
        list += std::to_string(code);
    }
    std::size_t last = list.rfind(", ");
    return last == std::string::npos ? list : list.replace(last, 2, " ja ");
}

// How the scaling skews the codes, then the chances of the two guesses and their values.
void printDoubleUp(std::FILE* out, std::int16_t bet) {
    DoubleUpOdds d = doubleUpOdds(bet);
    auto [low, high] =
        std::minmax_element(d.codeChances.begin() + d.firstCode, d.codeChances.begin() + d.lastCode + 1);
    std::fprintf(out,
                 "  Tuplaus: kortin koodi on rand() * 52 / 32768 + %d eli %d-%d, kun rand() on\n"
                 "  tasajakautunut välillä 0-32767.\n",
                 d.firstCode, d.firstCode, d.lastCode);
    std::fprintf(out, "    Koodien %s todennäköisyys on %d/32768, muiden %d/32768.\n",
                 favouredCodes(d.codeChances, d.firstCode, d.lastCode, *high).c_str(), *high, *low);
    if (d.firstCode > 1)
        std::fprintf(out,
                     "    Koodi 1 (ristiässä) ei voi tulla; jokeri (53) voittaa kummallakin arvauksella.\n");
    std::fprintf(out, "    Pieni (A-6) voittaa: %d/32768 = %s %%\n", d.smallWins,
                 percentText(d.smallWins, randValues).c_str());
    std::fprintf(out, "    Suuri (8-K) voittaa: %d/32768 = %s %%\n", d.bigWins,
                 percentText(d.bigWins, randValues).c_str());
    std::fprintf(out,
                 "    Yhden tuplauksen odotusarvo on pienellä %s ja suurella %s kertaa tuplattava summa.\n",
                 decimalText(std::int64_t{2} * d.smallWins, randValues, 1, 4).c_str(),
                 decimalText(std::int64_t{2} * d.bigWins, randValues, 1, 4).c_str());
}

// How the scaling of rand skews one draw of a deal: code = rand() * deckSize / 32768 + 1, a code
// already dealt drawn again. The figures above take every card of a deal as equally likely.
void printDeal(std::FILE* out, int deckSize) {
    CodeChances chances{};
    for (std::int32_t r = 0; r < randValues; ++r) ++chances[scaleRandom(r, deckSize)];
    auto [low, high] = std::minmax_element(chances.begin() + 1, chances.begin() + deckSize + 1);
    std::fprintf(out,
                 "  Jako: kortin koodi on rand() * %d / 32768 + 1 eli 1-%d, kun rand() on\n"
                 "  tasajakautunut välillä 0-32767; jo jaettu koodi arvotaan uudelleen.\n",
                 deckSize, deckSize);
    printWrapped(out, "    ",
                 "Yhdessä arvonnassa koodien " + favouredCodes(chances, 1, deckSize, *high) +
                     " todennäköisyys on " + std::to_string(*high) + "/32768, muiden " +
                     std::to_string(*low) + "/32768.");
    std::fprintf(out,
                 "    Yllä olevissa tarkoissa luvuissa jaon kortit on oletettu yhtä todennäköisiksi; ero on\n"
                 "    vain %s %% koodin todennäköisyydestä.\n",
                 decimalText(*high - *low, *low, 100, 2).c_str());
}

void printGame(std::FILE* out, const GameRow& game) {
    GameOdds g = analyseGame(game.bet, 0);
    std::fprintf(out, "\n%s\n", game.title);
    std::fprintf(out, "  Aloituskäsiä %s, maiden symmetrian mukaan %s luokkaa\n",
                 groupedText(g.hands).c_str(), groupedText(g.classes).c_str());
    std::fprintf(out, "  Palautus parhaalla pelillä: %s %%\n",
                 percentText(g.bestPay, g.hands * g.drawScale).c_str());
    printHands(out, g);
    std::fprintf(out, "  Palautus, kun kaikki viisi korttia pidetään: %s %%\n",
                 percentText(g.dealtPay, g.hands).c_str());
    printDeal(out, g.deckSize);
    printDoubleUp(out, game.bet);
}

}  // namespace

int letterCount(const std::string& s) {
    int letters = 0;
    for (unsigned char c : s) letters += (c & 0xC0) != 0x80;
    return letters;
}

std::string padded(const char* text, int width) {
    std::string s = text;
    s.append(static_cast<std::size_t>(std::max(0, width - letterCount(s))), ' ');
    return s;
}

std::string groupedText(std::int64_t n) {
    std::string digits = std::to_string(n), text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

std::string decimalText(std::int64_t num, std::int64_t den, int scale, int decimals) {
    std::int64_t whole = num * scale / den, rest = num * scale % den;
    std::string digits;
    for (int i = 0; i < decimals; ++i) {
        rest *= 10;
        digits += static_cast<char>('0' + rest / den);
        rest %= den;
    }
    if (2 * rest >= den) {  // half up, carried through the digits
        int i = decimals - 1;
        for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
        if (i >= 0) ++digits[i];
        else ++whole;
    }
    return std::to_string(whole) + (decimals > 0 ? "," + digits : "");
}

void printOddsReport(std::FILE* out) {
    std::fprintf(out, "Kultakuningas: tarkat todennäköisyydet parhaalla pelillä\n\n");
    std::fprintf(out,
                 "Paras peli pitää joka jaossa kortit, joiden odotettu voitto on suurin. Kaikki\n"
                 "jaot on laskettu ilman otantaa. Vähintään yksi kortti pidetään, ja uudet kortit\n"
                 "tulevat korteista, joita ensimmäinen jako ei antanut. Jaon kortit oletetaan\n"
                 "keskenään yhtä todennäköisiksi; kunkin pelin kohta Jako kertoo, kuinka vähän\n"
                 "rand():n skaalaus poikkeaa tästä. Pari ei voita koskaan.\n");
    for (const GameRow& game : gameRows) printGame(out, game);
}
