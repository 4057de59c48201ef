// Fuzz target: any bytes as POKER.HLP, read and drawn by the instructions viewer. Besides not
// crashing, nothing may be left right of x 599 on the rows of the lines.
#include <cstdlib>
#include <cstring>

#include "help/help.h"
#include "platform/screen.h"
#include "scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::Input input("POKER.HLP", data, size);
    platform::DosFile* f = platform::dosOpen("POKER.HLP", "r");
    if (!f) std::abort();
    platform::setfillstyle(platform::SOLID_FILL, 0);
    platform::bar(0, 0, 639, 479);
    listInstructions(f);
    platform::dosClose(f);
    for (int y = 49; y < 480; ++y)
        if (std::memchr(&platform::screenPixels[y][600], 8, 40)) std::abort();
    return 0;
}
