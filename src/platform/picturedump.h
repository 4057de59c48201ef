// The picture as the window tests compare it with the window: the 16 palette values and the
// 640 x 480 indices, in a file of their own.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::picturedump {

struct Picture {
    std::uint8_t palette[16];
    std::vector<std::uint8_t> pixels;  // 640 x 480 indices, row by row
};

// Writes the picture on the screen now to path, whole: through a temporary file beside it.
bool write(const char* path);
// Reads a picture written by write; false for anything else.
bool read(const char* path, Picture& out);

}  // namespace platform::picturedump
