// The page's entry: the game in its folder of files in the browser's storage (the page's script mounts
// it before main runs), with the mouse on where the pointer is a finger, then the farewell; and
// the bits of the game's state that the page's controls show.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/state.h"
#include "history/history.h"
#include "input/mouse.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "training/training.h"

namespace {

// The data folder of the common code, $XDG_DATA_HOME/kultakuningas, is the IndexedDB folder
// that the page's script mounted: /data/kultakuningas.
constexpr char dataHome[] = "/data";
constexpr char folderHelp[] = "/data/kultakuningas/POKER.HLP";
constexpr char shippedHelp[] = "/kultakuningas/POKER.HLP";  // embedded in the script

EM_JS(int, pageCoarsePointer, (), { return KK.coarsePointer() ? 1 : 0; });

std::string fileText(const char* path) {
    std::string text;
    if (std::FILE* f = std::fopen(path, "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// The instructions of this build, in the folder unless they are there already; a player
// never edits them, so a new build's text replaces an older one.
void placeHelp() {
    std::string shipped = fileText(shippedHelp);
    if (shipped.empty() || fileText(folderHelp) == shipped) return;
    if (std::FILE* f = std::fopen(folderHelp, "wb")) {
        bool ok = std::fwrite(shipped.data(), 1, shipped.size(), f) == shipped.size();
        if (std::fclose(f) != 0 || !ok) std::remove(folderHelp);
    }
}

}  // namespace

extern "C" {

// 1 while training is on, for the page's control that switches it.
EMSCRIPTEN_KEEPALIVE int kk_training_mode() { return trainingMode ? 1 : 0; }

// 1 during hold selection, where the page's best-hold control acts.
EMSCRIPTEN_KEEPALIVE int kk_choosing_holds() { return choosingHolds ? 1 : 0; }

}  // extern "C"

int main() {
    setenv("XDG_DATA_HOME", dataHome, 1);
    placeHelp();
    platform::enterDataFolder();
    // A phone or a tablet has no keyboard to switch the mouse on with.
    if (pageCoarsePointer()) mouseEnabled = 1;
    startHistory();
    runProgram();
    platform::host::exitProgram(0);
}
