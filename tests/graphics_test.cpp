// Drawing primitives, palette and images on the headless screen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

using namespace platform;
namespace hl = platform::headless;

namespace {

// Each test starts on a fresh headless host with an empty script. A fatal failure in SetUp makes
// gtest skip the test body, so no test draws without a working graphics mode.
class Graphics : public ::testing::Test {
protected:
    void SetUp() override {
        hl::start({}, {});
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
};

// Bits 0 to 2 add AA to blue, green and red, and bits 3 to 5 add 55 in the same order; higher bits
// are ignored. So 20 = 010100 gives red AA and green 55, and 82 = 64 + 18 shows as 18 = 010010,
// green FF.
TEST_F(Graphics, PaletteValuesShowTheEgaWay) {
    struct Case {
        int value;
        unsigned rgb;
    } cases[] = {
        {20, 0xAA5500},  {62, 0xFFFF55}, {64, 0x000000}, {82, 0x00FF00},
        {116, 0xFF5500}, {7, 0xAAAAAA},  {56, 0x555555},
    };
    // The bar is drawn once, before the loop: setpalette must recolour pixels that are already on
    // the screen.
    setfillstyle(SOLID_FILL, 1);
    bar(0, 0, 9, 9);
    for (auto c : cases) {
        setpalette(1, c.value);
        EXPECT_EQ(hl::visibleRgb(5, 5), c.rgb) << "value " << c.value;
    }
}

TEST_F(Graphics, BackgroundCopiesTheEntryOnce) {
    setfillstyle(SOLID_FILL, 3);
    bar(10, 10, 20, 20);
    setbkcolor(3);
    setpalette(3, 37);
    EXPECT_EQ(hl::visibleRgb(0, 0), 0x00AAAAu);    // index 0 kept cyan
    EXPECT_EQ(hl::visibleRgb(15, 15), 0xFF00AAu);  // 37 = 100101: red AA+55, blue AA
    // Index 0 holds cyan by now, so copying entry 0 onto itself would leave it cyan; colour 0 has
    // to give black.
    setbkcolor(0);
    EXPECT_EQ(hl::visibleRgb(0, 0), 0u);
}

TEST_F(Graphics, BarsAreInclusiveAndClipped) {
    setfillstyle(SOLID_FILL, 4);
    bar(378, 59, 644, 78);
    EXPECT_EQ(getpixel(378, 59), 4);
    EXPECT_EQ(getpixel(639, 78), 4);
    EXPECT_EQ(getpixel(377, 59), 0);
    EXPECT_EQ(getpixel(500, 79), 0);
    // This bar passes the left, right and bottom edges at once, and only rows 470 to 479 can show.
    bar(-20, 470, 700, 490);
    EXPECT_EQ(getpixel(0, 479), 4);
    EXPECT_EQ(getpixel(-1, 479), 0);  // outside reads as 0, never crashes
}

TEST_F(Graphics, LinesDrawBothEndPoints) {
    setcolor(9);
    line(10, 10, 30, 17);
    EXPECT_EQ(getpixel(10, 10), 9);
    EXPECT_EQ(getpixel(30, 17), 9);
    moveto(50, 50);
    // Each lineto starts where the last one ended, so the corner (50, 60) is shared by both
    // strokes.
    lineto(50, 60);
    lineto(40, 60);
    EXPECT_EQ(getpixel(50, 50), 9);
    EXPECT_EQ(getpixel(50, 60), 9);
    EXPECT_EQ(getpixel(40, 60), 9);
}

TEST_F(Graphics, DottedThickLineFollowsTheCCCCPattern) {
    setcolor(4);
    setlinestyle(DOTTED_LINE, 1, THICK_WIDTH);
    line(100, 78, 100, 192);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    for (int y = 78; y <= 192; ++y) {
        // CCCC is 1100 repeated, two pixels on and two off from the starting point: rows 78 and 79
        // are drawn, 80 and 81 stay blank, 82 is drawn again. The thick line covers columns 99 to
        // 101.
        int expected = ((y - 78) % 4) < 2 ? 4 : 0;
        for (int x = 99; x <= 101; ++x) ASSERT_EQ(getpixel(x, y), expected) << x << "," << y;
        ASSERT_EQ(getpixel(98, y), 0);
        ASSERT_EQ(getpixel(102, y), 0);
    }
}

// Pixels of a 45-degree line touch only at their corners, so a fill that also stepped diagonally
// would leak out. On the outline |x-100| + |y-100| is 50: (125, 75) lies on it, and (126, 74) with
// 52 lies outside.
TEST_F(Graphics, FloodFillStopsAtADiagonalOutline) {
    setcolor(8);
    line(100, 50, 150, 100);
    line(150, 100, 100, 150);
    line(100, 150, 50, 100);
    line(50, 100, 100, 50);
    setfillstyle(SOLID_FILL, 5);
    floodfill(100, 100, 8);
    EXPECT_EQ(getpixel(100, 100), 5);
    EXPECT_EQ(getpixel(100, 52), 5);
    EXPECT_EQ(getpixel(100, 50), 8);
    EXPECT_EQ(getpixel(60, 60), 0);   // outside a diagonal edge
    EXPECT_EQ(getpixel(125, 75), 8);  // on the edge
    EXPECT_EQ(getpixel(126, 74), 0);
}

TEST_F(Graphics, FloodFillOfTheWholeScreenDoesNotRecurse) {
    setfillstyle(SOLID_FILL, 2);
    // Border colour 8 is nowhere on the screen, so the fill ends only at the edges. With one
    // nested call per pixel it could go 307200 deep.
    floodfill(320, 240, 8);
    EXPECT_EQ(getpixel(0, 0), 2);
    EXPECT_EQ(getpixel(639, 479), 2);
}

TEST_F(Graphics, ImagesCopyAndXorBackToZero) {
    setfillstyle(SOLID_FILL, 9);
    bar(40, 70, 140, 200);
    setcolor(14);
    line(40, 70, 140, 200);
    std::vector<unsigned char> image(imagesize(40, 70, 140, 200));
    EXPECT_GE(image.size(), 101u * 131u);
    getimage(40, 70, 140, 200, image.data());
    putimage(300, 100, image.data(), COPY_PUT);
    EXPECT_EQ(getpixel(300, 100), 14);
    EXPECT_EQ(getpixel(400, 230), 14);  // the far corner: 101 x 131
    EXPECT_EQ(getpixel(401, 230), 0);
    EXPECT_EQ(getpixel(400, 231), 0);
    EXPECT_EQ(getpixel(350, 101), 9);
    putimage(300, 100, image.data(), XOR_PUT);
    // XOR with the same image clears both colours, since 14 ^ 14 and 9 ^ 9 are 0.
    for (int y = 100; y <= 230; y += 10)
        for (int x = 300; x <= 400; x += 10) ASSERT_EQ(getpixel(x, y), 0);
    putimage(600, 440, image.data(), COPY_PUT);  // clipped at the edge without harm
    // This pixel is 39 right and 39 down in the image, where the diagonal is already near row 51,
    // so it shows the bar's 9.
    EXPECT_EQ(getpixel(639, 479), 9);
}

TEST_F(Graphics, ShapesAreFilledAndOutlined) {
    setcolor(10);
    setfillstyle(SOLID_FILL, 14);
    fillellipse(100, 100, 8, 8);
    EXPECT_EQ(getpixel(100, 100), 14);
    EXPECT_EQ(getpixel(108, 100), 10);
    EXPECT_EQ(getpixel(100, 92), 10);
    EXPECT_EQ(getpixel(110, 100), 0);
    sector(300, 300, 242, 256, 27, 22);  // a wedge pointing down and left
    // Angles run counterclockwise from the right. This point is 4 left and 10 down, at about 248
    // degrees, inside 242 to 256; the next two points lie at 90 and 315 degrees.
    EXPECT_EQ(getpixel(296, 310), 14);
    EXPECT_EQ(getpixel(300, 290), 0);
    EXPECT_EQ(getpixel(310, 310), 0);
    circle(400, 100, 9);
    EXPECT_EQ(getpixel(409, 100), 10);
    EXPECT_EQ(getpixel(400, 91), 10);
    EXPECT_EQ(getpixel(400, 100), 0);
}

// The Graphics fixture asserts grOk, so a start that has to fail needs a plain TEST with its own
// configuration.
TEST(GraphicsStart, NoDisplayFailsWithTheReason) {
    hl::Config config;
    config.displayAvailable = false;
    hl::start(config, {});
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    int result = graphresult();
    EXPECT_LT(result, 0);
    EXPECT_NE(std::string(grapherrormsg(result)).find("no display available"), std::string::npos);
    EXPECT_FALSE(hl::displayOpen());
}

}  // namespace
