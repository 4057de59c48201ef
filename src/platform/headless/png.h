// PNG files of pictures, for screenshots people look at and for icons (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes w x h pixels given as 0xRRGGBB, row by row; true on success.
bool writePngRgb(const std::string& path, int w, int h, const std::vector<std::uint32_t>& rgb);
// The same with transparency: pixels given as 0xRRGGBBAA (alpha 0 transparent, 255 opaque).
bool writePngRgba(const std::string& path, int w, int h, const std::vector<std::uint32_t>& rgba);

}  // namespace platform
