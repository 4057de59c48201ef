// Pictures as PNG files, compressed by libpng: the headless host's screenshots, the icons and
// the test and benchmark pictures people look at.
#include "platform/headless/png.h"

#include <png.h>

#include <cstdio>

namespace platform {
namespace {

// Writes rows of 8-bit channels (3 or 4 a pixel) taken from packed 0xRRGGBB(AA) values.
bool writePng(const std::string& path, int w, int h, const std::vector<std::uint32_t>& pixels, bool alpha) {
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * h) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    int channels = alpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<std::size_t>(w) * channels);
    bool ok = info != nullptr;
    // libpng reports a failure by jumping back here.
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    if (ok) {
        png_init_io(png, f);
        png_set_compression_level(png, 9);
        // The game's pictures, the icons too, are few colours in runs and patterns that deflate
        // finds as they are: the icon at 192 is half as large unfiltered as with libpng's pick.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = pixels[static_cast<std::size_t>(y) * w + x];
                for (int c = 0; c < channels; ++c)
                    row[static_cast<std::size_t>(x) * channels + c] =
                        static_cast<png_byte>(p >> (8 * (alpha ? 3 - c : 2 - c)));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool writePngRgb(const std::string& path, int w, int h, const std::vector<std::uint32_t>& rgb) {
    return writePng(path, w, h, rgb, false);
}

bool writePngRgba(const std::string& path, int w, int h, const std::vector<std::uint32_t>& rgba) {
    return writePng(path, w, h, rgba, true);
}

}  // namespace platform
