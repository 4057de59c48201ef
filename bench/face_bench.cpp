// Measures what one card face costs to draw, fills included, for each of the 53 cards, on
// the headless host (drawing only, no presenting). A deal turns a card face up between
// speaker sweeps, so a face must cost well under a millisecond.
//   face_bench [repeats]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "view/cardface.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

double nowSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

struct Figures {
    double meanUs = 0, worstMeanUs = 0, worstSingleUs = 0;
    int worstCode = 0;
    double pipsUs = 0, courtsUs = 0, jokerUs = 0;  // mean by kind: ace to ten, court, joker
};

// Draws card code at position 2, repeats times; returns the mean and the slowest draw in us.
void timeCard(int code, int repeats, double& meanUs, double& worstUs) {
    int rank = code % 13 == 0 ? 13 : code % 13, suit = (code - rank) / 13;
    if (code == 53) suit = 4, rank = 15;
    double total = 0;
    worstUs = 0;
    for (int i = 0; i < repeats; ++i) {
        double t = nowSeconds();
        drawCardFace(2, suit, rank);
        t = (nowSeconds() - t) * 1e6;
        total += t;
        worstUs = std::max(worstUs, t);
    }
    meanUs = total / repeats;
}

Figures measure(int repeats) {
    Figures f;
    for (int code = 1; code <= 53; ++code) {
        double mean, worst;
        timeCard(code, repeats, mean, worst);
        f.meanUs += mean / 53;
        int rank = code % 13 == 0 ? 13 : code % 13;
        if (code == 53) f.jokerUs = mean;
        else if (rank >= 11) f.courtsUs += mean / 12;
        else f.pipsUs += mean / 40;
        if (mean > f.worstMeanUs) f.worstMeanUs = mean, f.worstCode = code;
        f.worstSingleUs = std::max(f.worstSingleUs, worst);
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    Figures f;
    hl::start({}, {});
    hl::run([&] {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        setbkcolor(3);
        measure(10);  // warm the caches
        f = measure(repeats);
    });
    std::printf("one card face, %d draws of each of the 53 cards:\n", repeats);
    std::printf(
        "  mean over all cards %.1f us; slowest card (code %d) %.1f us on average; "
        "slowest single draw %.1f us\n",
        f.meanUs, f.worstCode, f.worstMeanUs, f.worstSingleUs);
    std::printf("  by kind: ace to ten %.1f us, court figures %.1f us, the joker %.1f us\n", f.pipsUs,
                f.courtsUs, f.jokerUs);
    std::printf("  (the slowest single draw includes whatever else the machine was doing)\n");
    return 0;
}
