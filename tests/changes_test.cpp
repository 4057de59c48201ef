// The picture's change bookkeeping and the window's scaling: every verb marks what it drew,
// a palette change marks exactly the tiles that show the entry, and a window kept up to date
// from the marks alone equals one redrawn whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/changes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/scaler.h"
#include "platform/screen.h"

using namespace platform;
namespace hl = platform::headless;
namespace ch = platform::changes;

namespace {

// Checks the change marks by comparing them with the pixels themselves. The fixture opens a
// headless graphics screen and covers it with a pattern, then the tests draw, take the marks and
// compare them with what really changed. A take also clears the marks, so a test has to take once
// before the step it wants to measure. The table of drawing actions serves twice: once against a
// copy of the screen, and once against scaled windows repainted from the marks. The scaler's
// layout is checked on its own, without a screen.
class Changes : public ::testing::Test {
protected:
    void SetUp() override {
        hl::start({}, {});
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        // A background of every entry, so that any verb changes what it draws over.
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                screenPixels[y][x] = static_cast<std::uint8_t>((x / 7 + y / 5) % 16);
        // Forgets what starting up has marked, so that the first take in a test reports the test's
        // own drawing.
        ch::takeChanges();
    }
};

// Tiles are numbered row by row. With tiles of 16 pixels and 40 of them across, pixel (20, 40)
// lies in column 1 of row 2, which is tile 2 * 40 + 1 = 81.
int tileOf(int x, int y) { return (y / ch::tileSize) * ch::tilesAcross + x / ch::tileSize; }

struct Verb {
    const char* name;
    std::function<void()> draw;
};

// Builds a 30 by 20 picture for putimage: four bytes of size, then one byte a pixel. The buffer is
// static so that the pointer stays good after the return; the next call fills it again.
const std::uint8_t* image() {
    static std::vector<std::uint8_t> buffer;
    buffer.assign(4 + 30 * 20, 0);
    buffer[0] = 30, buffer[2] = 20;
    // The values run from 1 to 13 and skip 0, so XOR_PUT changes every pixel that it reaches.
    for (int i = 0; i < 30 * 20; ++i)
        buffer[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 13 + 1);
    return buffer.data();
}

// Each verb, some clipped at an edge of the screen.
const Verb verbs[] = {
    {"putpixel", [] { putpixel(639, 479, 14); }},
    {"line across tiles", [] { setcolor(13), line(3, 470, 600, 10); }},
    {"line off the left edge", [] { setcolor(12), line(-50, 100, 40, 120); }},
    {"dotted thick line at the bottom",
     [] {
         // The line style outlives the verb, so it is set back to a thin solid line; otherwise the
         // circle and the outlines further down would be drawn thick and dotted.
         setcolor(11), setlinestyle(DOTTED_LINE, 1, THICK_WIDTH), line(0, 479, 639, 479);
         setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
     }},
    {"bar past the right edge", [] { setfillstyle(SOLID_FILL, 2), bar(378, 59, 644, 78); }},
    {"circle over the top edge", [] { setcolor(15), circle(320, 5, 40); }},
    {"fillellipse", [] { setcolor(8), setfillstyle(SOLID_FILL, 14), fillellipse(100, 300, 33, 17); }},
    {"sector", [] { setcolor(4), setfillstyle(SOLID_FILL, 5), sector(500, 400, 30, 250, 60, 45); }},
    {"floodfill inside an outline",
     [] {
         // The bar clears the ground first. The background pattern holds index 8 too, and those
         // pixels would stop a fill whose border colour is 8 before it reached the outline.
         setfillstyle(SOLID_FILL, 0), bar(200, 200, 260, 240);
         setcolor(8), moveto(210, 205), lineto(250, 215), lineto(220, 235), lineto(210, 205);
         setfillstyle(SOLID_FILL, 9), floodfill(222, 218, 8);
     }},
    {"stroked text",
     [] { setcolor(10), settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4), outtextxy(590, 440, "Kuningas"); }},
    {"bitmap text",
     [] { setcolor(3), settextstyle(DEFAULT_FONT, HORIZ_DIR, 2), outtextxy(-4, 2, "PANOS 5"); }},
    {"putimage, copy, past the corner", [] { putimage(620, 470, image(), COPY_PUT); }},
    {"putimage, xor, past the left edge", [] { putimage(-10, 33, image(), XOR_PUT); }},
    {"cleardevice", [] { cleardevice(); }},
    {"console text and its scroll",
     [] {
         for (int i = 0; i < 32; ++i) cprintf("rivi %d\n", i);
     }},
};

// The verbs run one after another on the same screen, each over what the last one left. The check
// goes one way: a changed pixel without a mark fails, while a mark on an unchanged tile is
// accepted.
TEST_F(Changes, EveryVerbMarksEveryPixelItChanged) {
    for (const Verb& v : verbs) {
        SCOPED_TRACE(v.name);
        // The byte size of the array serves as its pixel count, which holds because a pixel is one
        // byte.
        std::vector<std::uint8_t> before(&screenPixels[0][0], &screenPixels[0][0] + sizeof screenPixels);
        v.draw();
        const ch::TileSet marked = ch::takeChanges();
        int changed = 0, missed = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                if (screenPixels[y][x] == before[static_cast<std::size_t>(y) * SCREEN_W + x]) continue;
                ++changed;
                // The counter moves for unmarked pixels alone, so a verb reports its first three
                // misses and not thousands.
                if (!marked[static_cast<std::size_t>(tileOf(x, y))] && missed++ < 3)
                    ADD_FAILURE() << "(" << x << ", " << y << ") changed without a mark";
            }
        EXPECT_GT(changed, 0) << "the verb drew nothing: the case proves nothing";
        EXPECT_EQ(ch::takeChanges().count(), 0u) << "a take forgets the marks";
    }
}

// The other side of the marking: a small bar must not mark more than the tiles it touches, and a
// pixel off the screen must mark none.
TEST_F(Changes, LocalDrawingMarksOnlyItsTiles) {
    setfillstyle(SOLID_FILL, 1);
    bar(20, 20, 40, 40);  // tiles 1..2 across and down
    EXPECT_EQ(ch::takeChanges().count(), 4u);
    putpixel(700, 10, 3);  // off the screen
    EXPECT_EQ(ch::takeChanges().count(), 0u);
}

// The tiles that hold the entry, counted from the pixels.
ch::TileSet tilesHolding(int entry) {
    ch::TileSet s;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (screenPixels[y][x] == entry) s.set(static_cast<std::size_t>(tileOf(x, y)));
    return s;
}

// The expected tiles are counted from the pixels on the screen, independently of any bookkeeping
// kept while drawing.
TEST_F(Changes, APaletteChangeMarksExactlyTheTilesThatHoldTheEntry) {
    setfillstyle(SOLID_FILL, 6);
    // Covers the whole pattern, so that entries 0 and 2 stand just where the next calls put them
    // and entry 9 stands nowhere.
    bar(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, 2);
    bar(544, 443, 600, 470);  // the deal button's face
    // A single pixel is enough to make tile 0 hold entry 2, far away from the button.
    putpixel(5, 5, 2);
    setfillstyle(SOLID_FILL, 0);
    bar(100, 100, 300, 120);
    ch::takeChanges();
    struct Case {
        const char* name;
        std::function<void()> change;
        int entry;  // -1: nothing changes on the display
    } cases[] = {
        {"the blink", [] { setpalette(2, 58); }, 2},
        {"the blink back", [] { setpalette(2, 2); }, 2},
        {"the same value again", [] { setpalette(2, 2); }, -1},
        {"an entry no pixel holds", [] { setpalette(9, 1); }, 9},
        {"the background", [] { setbkcolor(3); }, 0},
    };
    // The order of the cases matters: setting entry 2 to 2 is no change in the third case because
    // the second case has just left it there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const ch::TileSet want = c.entry < 0 ? ch::TileSet{} : tilesHolding(c.entry);
        EXPECT_EQ(ch::takeChanges(), want);
    }
    // Drawn over, a tile no longer holds the entry: the next blink leaves it alone.
    putpixel(5, 5, 6);
    // Drops the mark of the putpixel itself, which would otherwise put tile 0 into the set
    // compared below.
    ch::takeChanges();
    setpalette(2, 58);
    EXPECT_EQ(ch::takeChanges(), tilesHolding(2));
    EXPECT_FALSE(tilesHolding(2)[0]);
}

// The second argument limits the number of rectangles. The 18 tiles form three groups, which fit
// under 48 but not under 2.
TEST_F(Changes, TileRectanglesCoverTheTilesAndFewMore) {
    ch::TileSet tiles;
    auto set = [&](int c, int r) {
        tiles.set(static_cast<std::size_t>(r) * ch::tilesAcross + static_cast<std::size_t>(c));
    };
    for (int r = 27; r <= 29; ++r)
        for (int c = 33; c <= 37; ++c) set(c, r);  // a button's block
    set(0, 0), set(1, 0), set(39, 10);
    const std::vector<ch::Rect> rects = ch::tileRects(tiles, 48);
    EXPECT_EQ(rects.size(), 3u);
    ch::TileSet covered;
    for (const ch::Rect& r : rects)
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) covered.set(static_cast<std::size_t>(tileOf(x, y)));
    // Equal sets mean that no tile was lost and, with this much room, none was added.
    EXPECT_EQ(covered, tiles);
    // Three groups do not fit into two rectangles, so a single one around all the tiles comes
    // back. It starts at column 0 and ends with row 29, at pixel 29 * 16 + 15 = 479.
    const std::vector<ch::Rect> one = ch::tileRects(tiles, 2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].left, 0);
    EXPECT_EQ(one[0].bottom, 479);
}

// A window of the size kept up to date through the marks alone, as the SDL host keeps it.
struct KeptWindow {
    scaler::Layout layout;
    std::vector<std::uint32_t> pixels;
    explicit KeptWindow(int w, int h)
        : layout(scaler::layoutFor(w, h)), pixels(static_cast<std::size_t>(w) * h) {}
    // The target points into pixels, so it must not outlive this window.
    scaler::Target target() { return {pixels.data(), layout.windowW}; }
};

// Adds a full alpha byte to the 16 visible colours, the same form as the border colour 0xFF000000
// that the window is drawn with.
void entryColours(std::uint32_t out[16]) {
    visiblePalette(out);
    for (int i = 0; i < 16; ++i) out[i] |= 0xFF000000u;
}

// Two windows of one size follow the same picture, one repainted in the marked areas and one drawn
// whole. A missing mark, or an area drawn a little differently at its edge, leaves them unequal.
TEST_F(Changes, AWindowKeptFromTheMarksEqualsAWholeRedraw) {
    const struct { int w, h; } sizes[] = {{640, 480}, {1280, 960}, {1000, 900}, {1920, 1080}, {500, 400}};
    for (auto size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h);
        KeptWindow kept(size.w, size.h), whole(size.w, size.h);
        std::uint32_t colours[16];
        entryColours(colours);
        // Older marks can go, because the whole draw that follows shows everything up to here.
        ch::takeChanges();
        scaler::drawWindow(kept.layout, screenPixels, colours, 0xFF000000u, kept.target());
        for (std::size_t i = 0; i < std::size(verbs); ++i) {
            verbs[i].draw();
            // Some verbs are joined by a palette change, so that one take carries both kinds of
            // marks: verb 4, for instance, also sets entry 4 to 4 * 7 = 28.
            if (i % 3 == 1) setpalette(static_cast<int>(i % 16), static_cast<int>(i * 7 % 64));
            // Read again after the drawing, since the palette may just have changed; both windows
            // must use the same colours.
            entryColours(colours);
            for (const ch::Rect& r : ch::tileRects(ch::takeChanges(), 48))
                scaler::drawArea(kept.layout, screenPixels, colours, r, kept.target());
            scaler::drawWindow(whole.layout, screenPixels, colours, 0xFF000000u, whole.target());
            // Comparing inside ASSERT_TRUE keeps a failure from printing whole windows of pixels.
            // It also stops at the first verb that differs, as the kept window would carry the
            // error along.
            ASSERT_TRUE(kept.pixels == whole.pixels) << "after " << verbs[i].name;
        }
    }
}

TEST(Scaler, WholeMultiplesTakeNearestPixelsAndOtherSizesBlendAtMostTwo) {
    const scaler::Layout twice = scaler::layoutFor(1280, 960);
    // At twice the size, window columns 0 and 1 both come from picture column 0, 2 and 3 from
    // column 1, and a weight of 0 means nothing of the second pixel is mixed in.
    for (int x = 0; x < twice.width; ++x) {
        EXPECT_EQ(twice.across.first[x], x / 2);
        EXPECT_EQ(twice.across.weight[x], 0);
    }
    // 1920 x 1080: the 4:3 area 1440 x 1080 in the middle, from 640 x 480 enlarged three times.
    const scaler::Layout full = scaler::layoutFor(1920, 1080);
    // The area is 1080 * 4 / 3 = 1440 wide, which leaves (1920 - 1440) / 2 = 240 columns at the
    // left.
    EXPECT_EQ(full.left, 240);
    EXPECT_EQ(full.width, 1440);
    EXPECT_EQ(full.height, 1080);
    int blended = 0;
    for (int x = 0; x < full.width; ++x) {
        // The two pixels that are blended must be the same one or direct neighbours.
        EXPECT_LE(full.across.second[x] - full.across.first[x], 1);
        blended += full.across.weight[x] != 0;
    }
    // Nearest-then-linear blends only at the seams of the enlarged pixels: about one in 2.25.
    EXPECT_GT(blended, 0);
    // 1440 columns at one in 2.25 give about 640 blended ones, below the limit of 720.
    EXPECT_LT(blended, full.width / 2);
}

}  // namespace
