// A minimal PNG writer: uncompressed deflate blocks, so it needs no compression library.
#include "platform/png.h"

#include <cstdio>

namespace platform {
namespace {

// Starts all zero; a filled table has a nonzero entry 1, which writePng takes as the sign that it
// is ready.
std::uint32_t crcTable[256];

void makeCrcTable() {
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // The CRC-32 polynomial is bit-reversed, so the bits leave from the low end, matching the
        // right shifts in crc.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
}

std::uint32_t crc(const std::vector<std::uint8_t>& bytes, std::size_t from) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the data alone, while the CRC also covers the four type letters, so start is
// taken between the two.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc(out, start));
}

// The zlib stream of raw bytes in stored blocks of at most 65535 bytes.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs once even for empty input, since the stream needs a final block.
    do {
        std::size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        // The first byte is 1 only on the last block: 70000 bytes give 65535 with 0, then 4465
        // with 1.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is repeated inverted, low byte first, unlike the big-endian numbers of put32.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the raw bytes without the block headers; a single byte 5 gives a = 6, b = 6,
    // stored as 0x00060006.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

// Writes the pixels with `channels` bytes each (3: 0xRRGGBB, 4: 0xRRGGBBAA); true on success.
bool writePng(const std::string& path, int w, int h, const std::vector<std::uint32_t>& pixels, int channels) {
    // Surplus pixels are accepted and ignored; too few would be read past the end below.
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * h) return false;
    if (crcTable[1] == 0) makeCrcTable();
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(h) * (1 + channels * w));
    for (int y = 0; y < h; ++y) {
        // Each row begins with its filter type, 0 for unfiltered bytes.
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = pixels[static_cast<std::size_t>(y) * w + x];
            // Highest channel first: 3 channels shift by 16, 8, 0, so the top byte of 0xRRGGBB is
            // dropped.
            for (int shift = 8 * (channels - 1); shift >= 0; shift -= 8)
                raw.push_back(static_cast<std::uint8_t>(p >> shift));
        }
    }
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    std::uint8_t colourType = channels == 4 ? 6 : 2;
    header.insert(header.end(), {8, colourType, 0, 0, 0});
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that the file is closed even after a short write; it also reports a
    // failed flush of buffered bytes.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool writePngRgb(const std::string& path, int w, int h, const std::vector<std::uint32_t>& rgb) {
    return writePng(path, w, h, rgb, 3);
}

bool writePngRgba(const std::string& path, int w, int h, const std::vector<std::uint32_t>& rgba) {
    return writePng(path, w, h, rgba, 4);
}

}  // namespace platform
