// Writes the card faces as a PNG sheet to judge the artwork by eye, and the game screen with
// five faces dealt. Draws on the headless host with the game screen's palette.
//   face_sheet [--zoom N] [--grid] [--top] [--cards 11,12,13,53] [--screen SCREEN.png] SHEET.png
// Without --cards the sheet holds all 53 cards: a row per suit, ace to king, then the joker.
// --grid marks every 10 pixels from the card centre (the figure tables' units) at a zoom of 4 or
// more, for drawing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/platform.h"
#include "view/cardface.h"
#include "view/deck.h"
#include "view/gamescreen.h"
#include "view/paytable.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

constexpr int cardW = 101, cardH = 131, gap = 6;

struct Options {
    int zoom = 2;
    bool grid = false;
    std::vector<int> codes;  // card codes 1..53, in sheet order
    int columns = 13;
    int rows = cardH;  // --top: only the upper half, for drawing at a large zoom
    std::string sheet, screen;
};

// Suit and rank of a card code as the game decodes it; the joker is suit 4.
void decode(int code, int& suit, int& rank) {
    if (code == 53) {
        suit = 4, rank = 15;
        return;
    }
    rank = code % 13 == 0 ? 13 : code % 13;
    suit = (code - rank) / 13;
}

// The palette of the game screen, with entry 0 showing the table.
void gameScreenPalette() {
    setpalette(1, 64);
    setpalette(12, 116);
    setpalette(13, 55);
    setpalette(5, 64);
    setpalette(11, 54);
    setbkcolor(3);
}

// The guide colour over pixel (u, v) of a card, or 0 for none: the centre lines and every
// tenth line from the centre (50, 65).
unsigned guideAt(int u, int v) {
    int du = u - 50, dv = 65 - v;
    if (du == 0 || dv == 0) return 0xFF0000;
    if (du % 10 == 0 || dv % 10 == 0) return 0x0000FF;
    return 0;
}

// Copies the card at position p into the sheet cell (col, row), scaled.
void copyCard(const Options& o, std::vector<unsigned>& rgb, int sheetW, int p, int col, int row) {
    int left = gap + col * (cardW * o.zoom + gap), top = gap + row * (o.rows * o.zoom + gap);
    for (int v = -1; v <= o.rows; ++v)
        for (int u = -1; u <= cardW; ++u) {
            unsigned c = hl::visibleRgb(30 + 120 * p + u, 220 + v);
            unsigned g = o.grid && u >= 0 && u < cardW && v >= 0 && v < cardH ? guideAt(u, v) : 0;
            for (int j = 0; j < o.zoom; ++j)
                for (int i = 0; i < o.zoom; ++i) {
                    bool mark = i == 0 && j == 0;  // one dot per pixel keeps the picture readable
                    unsigned px = g && mark && o.zoom >= 4 ? g : c;
                    int X = left + u * o.zoom + i, Y = top + v * o.zoom + j;
                    if (X >= 0 && Y >= 0 && X < sheetW) rgb[static_cast<size_t>(Y) * sheetW + X] = px;
                }
        }
}

void drawSheet(const Options& o) {
    int n = static_cast<int>(o.codes.size());
    int rows = (n + o.columns - 1) / o.columns;
    int w = gap + o.columns * (cardW * o.zoom + gap), h = gap + rows * (o.rows * o.zoom + gap);
    std::vector<unsigned> rgb(static_cast<size_t>(w) * (h + o.zoom), 0x303030);
    for (int first = 0; first < n; first += 5) {
        cleardevice();
        for (int k = 0; k < 5 && first + k < n; ++k) {
            int suit, rank;
            decode(o.codes[first + k], suit, rank);
            drawCardFace(k, suit, rank);
        }
        for (int k = 0; k < 5 && first + k < n; ++k)
            copyCard(o, rgb, w, k, (first + k) % o.columns, (first + k) / o.columns);
    }
    rgb.resize(static_cast<size_t>(w) * h);
    if (!writePngRgb(o.sheet, w, h, rgb)) std::fprintf(stderr, "cannot write %s\n", o.sheet.c_str());
}

// The game screen as a game starts it, with a hand of one of each kind of face.
void drawScreen(const Options& o) {
    cleardevice();
    setpalette(2, 2);
    gameScreenPalette();  // the game screen sets these too; the faces need them in any case
    drawGameScreen();
    drawDeck(30);
    drawMoney();
    drawPayTable();
    const int hand[5][2] = {{3, 13}, {1, 12}, {4, 15}, {2, 11}, {0, 10}};
    for (int p = 0; p < 5; ++p) drawCardFace(p, hand[p][0], hand[p][1]);
    if (!hl::writePng(o.screen)) std::fprintf(stderr, "cannot write %s\n", o.screen.c_str());
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--zoom" && i + 1 < argc) o.zoom = std::atoi(argv[++i]);
        else if (a == "--grid") o.grid = true;
        else if (a == "--top") o.rows = 66;
        else if (a == "--screen" && i + 1 < argc) o.screen = argv[++i];
        else if (a == "--cards" && i + 1 < argc) {
            for (char* s = argv[++i]; *s;) {
                int code = static_cast<int>(std::strtol(s, &s, 10));
                if (code >= 1 && code <= 53) o.codes.push_back(code);
                if (*s) ++s;
            }
        } else o.sheet = a;
    }
    if (o.zoom < 1 || o.zoom > 10 || o.sheet.empty()) return false;
    if (o.codes.empty())
        for (int code = 1; code <= 53; ++code) o.codes.push_back(code);
    if (o.codes.size() < 13) o.columns = static_cast<int>(o.codes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s [--zoom N] [--grid] [--top] [--cards 11,12,53] [--screen S.png] "
                     "SHEET.png\n",
                     argv[0]);
        return 2;
    }
    hl::start({}, {});
    hl::run([&] {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        gameScreenPalette();
        drawSheet(o);
        if (!o.screen.empty()) drawScreen(o);
    });
    return 0;
}
