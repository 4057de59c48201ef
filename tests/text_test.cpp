// Text drawing: cell and capital sizes, the code page's letters, justification, odd bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace {

using namespace platform;

struct Box {
    int left = SCREEN_W, top = SCREEN_H, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::start({}, {});
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        cleardevice();
        setcolor(15);
        settextjustify(LEFT_TEXT, TOP_TEXT);
    }

    // The bounding box of every pixel that is not background.
    static Box ink() {
        Box b;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                if (getpixel(x, y) != 0) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        return b;
    }

    // Draws one string and returns its ink, leaving the screen clear again.
    static Box drawn(int x, int y, const char* text) {
        cleardevice();
        outtextxy(x, y, text);
        Box b = ink();
        cleardevice();
        return b;
    }
};

TEST_F(TextTest, BitmapCellsAreEightTimesTheSize) {
    for (int size : {1, 2}) {
        SCOPED_TRACE("size " + std::to_string(size));
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        EXPECT_EQ(textwidth("ABC"), 24 * size);
        EXPECT_EQ(textheight("ABC"), 8 * size);
        // Two full blocks cover exactly two cells.
        Box b = drawn(100, 50, "\xDB\xDB");
        EXPECT_EQ(b.left, 100);
        EXPECT_EQ(b.top, 50);
        EXPECT_EQ(b.right, 100 + 16 * size - 1);
        EXPECT_EQ(b.bottom, 50 + 8 * size - 1);
    }
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    EXPECT_EQ(textheight("A"), 8);
}

TEST_F(TextTest, UmlautBytesDrawTheFontsLettersOverATransparentBackground) {
    // shift: rows the letter's body is moved down to make room for the dots.
    struct Case {
        unsigned char code, plain;
        char32_t unicode;
        int shift;
    };
    for (Case c : {Case{0x84, 'a', U'ä', 0}, Case{0x94, 'o', U'ö', 0}, Case{0x8E, 'A', U'Ä', 1}}) {
        SCOPED_TRACE(int(c.code));
        EXPECT_EQ(cp437ToUnicode(c.code), c.unicode);
        const std::uint8_t* glyph = bitmapGlyph(c.code);
        const std::uint8_t* plain = bitmapGlyph(c.plain);
        // The top row holds two dots apart, and below it is the plain letter (Ä loses a row).
        EXPECT_NE(glyph[0] & 0xE0, 0);
        EXPECT_NE(glyph[0] & 0x07, 0);
        EXPECT_EQ(glyph[0] & 0x18, 0);
        EXPECT_NE(glyph[0], plain[0]);
        for (int row = 1; row < 7; ++row)
            EXPECT_EQ(int(glyph[row]), int(plain[row - c.shift])) << "row " << row;

        for (int size : {1, 2}) {
            setfillstyle(SOLID_FILL, 3);
            bar(0, 0, 40, 40);
            settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
            const char text[] = {char(c.code), 0};
            outtextxy(10, 20, text);
            for (int y = 0; y < 8 * size; ++y)
                for (int x = 0; x < 8 * size; ++x) {
                    const bool set = glyph[y / size] & (0x80 >> (x / size));
                    ASSERT_EQ(getpixel(10 + x, 20 + y), set ? 15 : 3)
                        << "size " << size << " at " << x << "," << y;
                }
        }
    }
}

TEST_F(TextTest, StrokedCapitalsFollowTheSizeFactors) {
    struct Case {
        int font, size;
        double capital;
    };
    // clang-format off
    const Case cases[] = {
        {TRIPLEX_FONT, 2, 21 * 2.0 / 3}, {TRIPLEX_FONT, 3, 21 * 0.75}, {TRIPLEX_FONT, 4, 21},
        {TRIPLEX_FONT, 7, 42},           {SMALL_FONT, 4, 6},           {SMALL_FONT, 8, 15},
        {SANS_SERIF_FONT, 4, 21},        {TRIPLEX_FONT, 0, 21 * 0.6},  {TRIPLEX_FONT, 11, 84},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("font " + std::to_string(c.font) + " size " + std::to_string(c.size));
        settextstyle(c.font, HORIZ_DIR, c.size);
        Box b = drawn(200, 100, "H");
        // The font's top line sits at y, 6 of the 21 units of a capital above it.
        EXPECT_NEAR(b.top, 100 + c.capital * 6 / 21, 1.0);
        EXPECT_NEAR(b.bottom - b.top, c.capital, 1.0);
        EXPECT_NEAR(textheight("H"), c.capital, 0.5);
    }
}

TEST_F(TextTest, BottomTextPutsTheBaseLineAtY) {
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(drawn(100, 200, "H").bottom, 200);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(drawn(100, 200, "\xDB").bottom, 200);
}

TEST_F(TextTest, JustificationPutsTheExtentAtX) {
    struct Style {
        int font, size;
        const char* text;
    };
    const Style styles[] = {
        {TRIPLEX_FONT, 4, "Kultakuningas"},
        {SMALL_FONT, 5, "Aloita peli"},
        {SANS_SERIF_FONT, 3, " Jako "},  // spaces lay out but have no ink
    };
    const int x = 320;
    for (const Style& s : styles) {
        SCOPED_TRACE(s.text);
        settextstyle(s.font, HORIZ_DIR, s.size);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        Box left = drawn(x, 100, s.text);
        EXPECT_EQ(left.left, x);
        EXPECT_LE(left.right - left.left, textwidth(s.text));
        settextjustify(RIGHT_TEXT, TOP_TEXT);
        Box right = drawn(x, 100, s.text);
        EXPECT_EQ(right.right, x);
        EXPECT_EQ(right.right - right.left, left.right - left.left);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        Box centre = drawn(x, 100, s.text);
        EXPECT_NEAR((centre.left + centre.right) / 2.0, x, 1.0);
        EXPECT_EQ(centre.top, left.top);  // justification moves text across only
    }

    // Bitmap text is placed by its cells: 48 pixels for three cells at size 2.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    const struct { int horiz, left; } cells[] = {{LEFT_TEXT, x}, {CENTER_TEXT, x - 24}, {RIGHT_TEXT, x - 48}};
    for (auto c : cells) {
        settextjustify(c.horiz, TOP_TEXT);
        Box b = drawn(x, 100, "\xDB\xDB\xDB");
        EXPECT_EQ(b.left, c.left) << "justify " << c.horiz;
        EXPECT_EQ(b.right, c.left + 47) << "justify " << c.horiz;
    }
}

TEST_F(TextTest, EveryStrokedLetterAdvancesPastItsInk) {
    // The data's triplex 'J' has an empty extent; a letter after it must not overprint it.
    for (int font : {TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT}) {
        settextstyle(font, HORIZ_DIR, 4);
        for (char c = '!'; c <= '~'; ++c) {
            const char one[2] = {c, 0}, two[3] = {c, c, 0};
            EXPECT_GT(textwidth(one), 0) << "font " << font << " '" << c << "'";
            EXPECT_NEAR(textwidth(two), 2 * textwidth(one), 1);
        }
    }
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 7);  // the title fits the screen from x 160
    EXPECT_LT(160 + textwidth("Kultakuningas"), 640);
}

TEST_F(TextTest, StrokesStaySolidWhateverTheLineStyle) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 7);
    outtextxy(100, 100, "Ohje");
    std::uint8_t solid[480][640];
    std::copy(&screenPixels[0][0], &screenPixels[0][0] + sizeof solid, &solid[0][0]);
    cleardevice();
    setlinestyle(DOTTED_LINE, 1, THICK_WIDTH);
    outtextxy(100, 100, "Ohje");
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    EXPECT_TRUE(std::equal(&solid[0][0], &solid[0][0] + sizeof solid, &screenPixels[0][0]));
}

TEST_F(TextTest, OddBytesAreSafeInEveryFont) {
    const char odd[] = {10, 26, 127, char(200), char(255), 0};
    for (int font : {DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT}) {
        SCOPED_TRACE("font " + std::to_string(font));
        settextstyle(font, HORIZ_DIR, font == DEFAULT_FONT ? 2 : 10);
        for (int horiz : {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT}) {
            settextjustify(horiz, TOP_TEXT);
            outtextxy(0, 0, "");  // byte 0 ends the text at once
            EXPECT_TRUE(ink().empty());
            const int places[][2] = {{-30, -30}, {320, 240}, {630, 470}};
            for (const auto& p : places) outtextxy(p[0], p[1], odd);
            if (font != DEFAULT_FONT) {
                // Bytes a stroked font lacks draw nothing and advance like a space.
                EXPECT_TRUE(ink().empty());
                EXPECT_EQ(textwidth("A\xC8\x0A"
                                    "B"),
                          textwidth("A  B"));
            } else {
                EXPECT_FALSE(ink().empty());
            }
            cleardevice();
        }
    }
    EXPECT_EQ(cp437ToUnicode(10), U'◙');
    EXPECT_EQ(cp437ToUnicode(127), U'⌂');
}

TEST(Cp437, EveryCodeRoundTripsThroughUnicode) {
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(platform::unicodeToCp437(platform::cp437ToUnicode(code)), code) << code;
    EXPECT_EQ(platform::unicodeToCp437(U'\n'), 10);  // typed control characters keep their bytes
    EXPECT_EQ(platform::unicodeToCp437(U'€'), -1);
    EXPECT_EQ(platform::unicodeToCp437(U'ß'), 0xE1);
}

}  // namespace

namespace {

using Pixels = std::vector<std::uint8_t>;

// The screen's pixels after drawing text at (x, 40) on a clear screen.
Pixels drawnAt(int x, const std::string& text) {
    cleardevice();
    outtextxy(x, 40, text.c_str());
    return Pixels(&screenPixels[0][0], &screenPixels[0][0] + sizeof screenPixels);
}

// The set pixels as rows from their bounding box's corner: the shape wherever it stands.
std::vector<std::string> shapeOf(const Pixels& p) {
    Box b;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (p[static_cast<std::size_t>(y) * SCREEN_W + x]) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    std::vector<std::string> rows;
    for (int y = b.top; y <= b.bottom; ++y) {
        std::string row;
        for (int x = b.left; x <= b.right; ++x)
            row += p[static_cast<std::size_t>(y) * SCREEN_W + x] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// Each character starts from a whole pixel, so its pixels are its own wherever it stands: the
// last character of a string has the shape it has alone, and right-justified at the same
// place the very same pixels (the "0" of the credits' "20" and the winnings' "0").
TEST_F(TextTest, AStrokedCharacterHasTheSamePixelsAloneAndInAString) {
    struct Font {
        int font, size;
    } fonts[] = {{TRIPLEX_FONT, 1}, {TRIPLEX_FONT, 3}, {TRIPLEX_FONT, 7}, {SMALL_FONT, 4}, {SMALL_FONT, 7}};
    const char* prefixes[] = {"2", "12 ", "Kulta ", "VOITOT     "};
    for (Font f : fonts)
        for (const char* prefix : prefixes)
            for (char c : {'0', 'K', 'g'}) {
                SCOPED_TRACE(testing::Message()
                             << "font " << f.font << " size " << f.size << ", \"" << prefix << c << "\"");
                settextstyle(f.font, HORIZ_DIR, f.size);
                const std::string alone(1, c), string = prefix + alone;
                // Left-justified, the string less its prefix is the character.
                Pixels whole = drawnAt(17, string), front = drawnAt(17, prefix), own = drawnAt(301, alone);
                for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = whole[i] && !front[i];
                EXPECT_EQ(shapeOf(whole), shapeOf(own)) << "left-justified";
                settextjustify(RIGHT_TEXT, TOP_TEXT);
                whole = drawnAt(603, string), own = drawnAt(603, alone);
                int differ = 0;
                for (std::size_t i = 0; i < whole.size(); ++i) differ += own[i] && !whole[i];
                EXPECT_EQ(differ, 0)
                    << "right-justified: pixels of the character alone missing from the string";
                settextjustify(LEFT_TEXT, TOP_TEXT);
            }
}
