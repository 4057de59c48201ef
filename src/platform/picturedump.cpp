// The picture file of the window tests: a magic line, the palette, the indices.
#include "platform/picturedump.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/screen.h"

namespace platform::picturedump {
namespace {

constexpr char magic[] = "KKPICTURE1\n";
// The array also holds the string's closing zero, so sizeof gives 12 and 11 bytes go to the file.
constexpr std::size_t magicBytes = sizeof magic - 1;

}  // namespace

bool write(const char* path) {
    const std::string temporary = std::string(path) + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    // The order here is the file's format, and read takes the parts in the same order.
    bool ok = std::fwrite(magic, 1, magicBytes, f) == magicBytes &&
              std::fwrite(paletteValues, 1, sizeof paletteValues, f) == sizeof paletteValues &&
              std::fwrite(screenPixels, 1, sizeof screenPixels, f) == sizeof screenPixels;
    // fclose stands first so that it runs even after a failed write; buffered bytes may fail only
    // here.
    ok = std::fclose(f) == 0 && ok;
    return ok && std::rename(temporary.c_str(), path) == 0;
}

bool read(const char* path, Picture& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char head[magicBytes];
    out.pixels.assign(sizeof screenPixels, 0);
    // The last test wants the end of the file, so one byte too many fails like one too few; out
    // may then be partly filled.
    bool ok = std::fread(head, 1, magicBytes, f) == magicBytes && std::memcmp(head, magic, magicBytes) == 0 &&
              std::fread(out.palette, 1, sizeof out.palette, f) == sizeof out.palette &&
              std::fread(out.pixels.data(), 1, out.pixels.size(), f) == out.pixels.size() &&
              std::fgetc(f) == EOF;
    std::fclose(f);
    return ok;
}

}  // namespace platform::picturedump
