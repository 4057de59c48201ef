// Shared by the shell, input and deck tests: the program-wide variables back at their start
// values, and small readers of the headless picture.
#pragma once

#include <cstdint>
#include <vector>

#include "game/state.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "shell/shell.h"
#include "shell/title.h"
#include "training/training.h"
#include "view/deck.h"

// Every run of the program in a test starts from the values the program starts with.
inline void resetProgramState() {
    resetTitleState();
    resetMouseState();
    resetGameState();
    resetTrainingState();
}

// Graphics up and the title screen drawn, its card back kept, as the program starts: the
// game screen's deck is drawn from that card back.
inline void startAsTheProgramDoes() {
    startGraphics();
    drawTitleScreen();
    keepCardBack();
}

// The same with the mouse driver reset first, as the program does, so that a click reads.
inline void startWithTheMouse() {
    startGraphics();
    mouseDriverButtons = platform::resetMouse();
    drawTitleScreen();
    keepCardBack();
}

// The palette indices of a rectangle, corners included, row by row.
inline std::vector<std::uint8_t> pixelsOf(int left, int top, int right, int bottom) {
    std::vector<std::uint8_t> out;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) out.push_back(platform::screenPixels[y][x]);
    return out;
}

// True when every pixel of the rectangle holds the index.
inline bool allIndex(int left, int top, int right, int bottom, int index) {
    for (std::uint8_t p : pixelsOf(left, top, right, bottom))
        if (p != index) return false;
    return true;
}

using platform::headless::concat;
using platform::headless::Script;
