// Build-time generator: draws the deck's card back with the game's own drawDeck on the
// headless host and writes it as square icons on a transparent ground, so that the icon is
// the game's own picture and always matches it.
// Usage: makeicons <out-dir> <size>...   writes <out-dir>/kultakuningas-<size>.png each
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/platform.h"
#include "view/deck.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// The deck as the title screen draws it: top left (40, 70), 101 x 131 pixels.
constexpr int cardLeft = 40, cardTop = 70, cardW = 101, cardH = 131;

struct Linear {
    double r = 0, g = 0, b = 0;  // linear light, 0..1
};

double toLinear(unsigned channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

unsigned toSrgb(double linear) {
    double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<unsigned>(std::lround(std::fmin(std::fmax(c, 0.0), 1.0) * 255));
}

// The card back's pixels in linear light, row by row, drawn by drawDeck.
std::vector<Linear> drawCard() {
    hl::start({}, {});
    hl::run([] {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        drawDeck(cardLeft);
    });
    std::vector<Linear> card;
    for (int y = 0; y < cardH; ++y)
        for (int x = 0; x < cardW; ++x) {
            unsigned rgb = hl::visibleRgb(cardLeft + x, cardTop + y);
            card.push_back({toLinear(rgb >> 16 & 0xFF), toLinear(rgb >> 8 & 0xFF), toLinear(rgb & 0xFF)});
        }
    return card;
}

// The length that [a0, a1) and [b0, b1) share.
double overlap(double a0, double a1, double b0, double b1) {
    return std::fmax(0.0, std::fmin(a1, b1) - std::fmax(a0, b0));
}

// The mean of the card over the source rectangle [x0, x1) x [y0, y1), as an opaque pixel.
std::uint32_t areaMean(const std::vector<Linear>& card, double x0, double x1, double y0, double y1) {
    Linear sum;
    double weight = 0;
    for (int y = static_cast<int>(y0); y < cardH && y < y1; ++y)
        for (int x = static_cast<int>(x0); x < cardW && x < x1; ++x) {
            double w = overlap(x, x + 1, x0, x1) * overlap(y, y + 1, y0, y1);
            const Linear& p = card[static_cast<std::size_t>(y) * cardW + x];
            sum.r += w * p.r, sum.g += w * p.g, sum.b += w * p.b;
            weight += w;
        }
    return toSrgb(sum.r / weight) << 24 | toSrgb(sum.g / weight) << 16 | toSrgb(sum.b / weight) << 8 | 0xFF;
}

// A size x size icon: the card at the full height, its width rounded to whole pixels so that
// its edges stay sharp, centred on a transparent ground; each pixel the area mean beneath it.
std::vector<std::uint32_t> iconOf(const std::vector<Linear>& card, int size) {
    int w = static_cast<int>(std::lround(size * static_cast<double>(cardW) / cardH));
    int left = (size - w) / 2;
    double sx = static_cast<double>(cardW) / w, sy = static_cast<double>(cardH) / size;
    std::vector<std::uint32_t> icon(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < w; ++x)
            icon[static_cast<std::size_t>(y) * size + left + x] =
                areaMean(card, x * sx, (x + 1) * sx, y * sy, (y + 1) * sy);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: makeicons <out-dir> <size>...\n");
        return 2;
    }
    std::vector<Linear> card = drawCard();
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        std::string path = std::string(argv[1]) + "/kultakuningas-" + argv[i] + ".png";
        if (size < 8 || size > 1024 || !writePngRgba(path, size, size, iconOf(card, size))) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
