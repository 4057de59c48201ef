// The headless host's pictures: what it writes reads back pixel for pixel, and compressed.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/headless/png.h"
#include "scratch_folder.h"

namespace {

// The pixels of an 8-bit RGB or RGBA file as 0xRRGGBB(AA), or none when it cannot be read.
std::vector<std::uint32_t> readPng(const char* path, int& w, int& h, bool& alpha) {
    // libpng's simplified read wants the struct zeroed and the version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return {};
    // The begin call has put the file's own format here, so alpha is read before the next line
    // replaces it with the 8-bit layout wanted. PNG_IMAGE_SIZE depends on that choice.
    alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // Row stride 0 means rows packed without gaps, which the loop below relies on.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    int channels = alpha ? 4 : 3;
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i < bytes.size(); i += channels) {
        std::uint32_t p = 0;
        // The first byte ends up highest: 00 AA AA gives 0x00AAAA.
        for (int c = 0; c < channels; ++c) p = p << 8 | bytes[i + c];
        pixels.push_back(p);
    }
    return pixels;
}

TEST(Png, WhatIsWrittenReadsBackAndIsCompressed) {
    ScratchFolder folder("png");
    constexpr int w = 640, h = 480;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(w) * h);
    // i / w is the row: rows 0 to 19 get the first colour, 20 to 39 the second, then it repeats.
    for (int i = 0; i < w * h; ++i)
        picture[i] = (i / w) % 40 < 20 ? 0x00AAAA : 0xFFFF55;  // bands of two colours
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        std::vector<std::uint32_t> given = picture;
        // Opaque alpha goes in the low byte: 0x00AAAA becomes 0x00AAAAFF.
        if (alpha)
            for (std::uint32_t& p : given) p = p << 8 | 0xFF;
        ASSERT_TRUE(alpha ? platform::writePngRgba("p.png", w, h, given)
                          : platform::writePngRgb("p.png", w, h, given));
        int rw = 0, rh = 0;
        bool readAlpha = false;
        EXPECT_EQ(readPng("p.png", rw, rh, readAlpha), given);
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        EXPECT_EQ(readAlpha, alpha);
        EXPECT_LT(std::filesystem::file_size("p.png"), 20'000u) << "900 KB of pixels in bands compress";
    }
    // The picture has its full 640 * 480 values here, so only the path can make this fail.
    EXPECT_FALSE(platform::writePngRgb("no/such/folder/p.png", w, h, picture));
    EXPECT_FALSE(platform::writePngRgb("p.png", w, h, std::vector<std::uint32_t>(10))) << "too few pixels";
}

}  // namespace
