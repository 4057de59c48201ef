// Fuzz target: any bytes as POKER.DAT, read by the resume's reader. A record it finds must be
// one the game can play: winnings 1 to the cap, a bet of 1 to 5.
#include <cstdlib>
#include <cstring>

#include "game/state.h"
#include "save/save.h"
#include "scratch.h"

namespace {

// Looks typed up in the file and stops the run if the record found is not playable.
void lookUp(const char* typed) {
    platform::DosFile* f = platform::dosOpen("POKER.DAT", "rt");
    if (!f) std::abort();
    SaveRecord r;
    std::memset(&r, 0x55, sizeof r);
    bool found = findSavedGame(f, typed, r);
    platform::dosClose(f);
    if (found && (r.winnings < 1 || r.winnings > winningsCap || r.bet < 1 || r.bet > 5)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scratch::Input input("POKER.DAT", data, size);
    // The empty name, and the input's first line as a name, so that records can match.
    char typed[15] = {};
    std::size_t n = 0;
    for (; n < size && n < 12 && data[n] != '\n' && data[n] != '\r' && data[n] != 0; ++n)
        typed[n] = static_cast<char>(data[n]);
    typed[n] = '\n';
    lookUp("\n");
    lookUp(typed);
    return 0;
}
