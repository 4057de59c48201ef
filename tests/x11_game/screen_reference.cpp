// The game screen as a game starts with given money, drawn by the headless host, for the
// window tests to compare the real window with: prints "x y RRGGBB" for the pixels of the
// top bar and the pay table where the first state looks different from every other state.
// Usage: screen_reference CREDITS WINNINGS BET [CREDITS WINNINGS BET ...]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/state.h"
#include "input/mouse.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "view/deck.h"

namespace hl = platform::headless;

namespace {

struct Picture {
    std::vector<unsigned> rgb;         // 640 x 480, row by row
    std::vector<unsigned char> index;  // the palette entry of each pixel
};

// The screen at the first wait of a game resumed with this money.
Picture pictureOf(int c, int w, int b) {
    hl::start({}, {});
    hl::run([&] {
        startGraphics();
        drawTitleScreen();
        keepCardBack();
        credits = static_cast<std::int16_t>(c), winnings = static_cast<std::int16_t>(w);
        bet = static_cast<std::int16_t>(b);
        startGame(1);
    });
    Picture p;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            p.rgb.push_back(hl::visibleRgb(x, y));
            p.index.push_back(platform::screenPixels[y][x]);
        }
    return p;
}

// The top bar right of the help button, and the pay table.
bool compared(int x, int y) { return (y <= 50 && x >= 100) || (x >= 375 && y >= 60 && y <= 215); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || (argc - 1) % 3 != 0) {
        std::fprintf(stderr, "usage: screen_reference CREDITS WINNINGS BET CREDITS WINNINGS BET ...\n");
        return 2;
    }
    std::vector<Picture> pictures;
    for (int i = 1; i + 2 < argc; i += 3)
        pictures.push_back(pictureOf(std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2])));
    for (std::size_t other = 1; other < pictures.size(); ++other) {
        int printed = 0, differing = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                std::size_t k = static_cast<std::size_t>(y) * 640 + x;
                // Entry 2 blinks in the window's wait, so its pixels prove nothing.
                if (!compared(x, y) || pictures[0].index[k] == 2 ||
                    pictures[0].rgb[k] == pictures[other].rgb[k])
                    continue;
                // Every seventh differing pixel is plenty and keeps the probe quick.
                if (differing++ % 7 == 0 && printed < 60)
                    std::printf("%d %d %06X\n", x, y, pictures[0].rgb[k]), ++printed;
            }
        if (printed == 0) {
            std::fprintf(stderr, "screen_reference: state 1 looks like state %zu\n", other + 1);
            return 1;
        }
    }
    return 0;
}
