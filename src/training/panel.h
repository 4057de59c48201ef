// The training panel's place on the game screen and its three buttons, for drawing and hit-testing.
#pragma once

#include <cstdint>

struct PanelBox {
    std::int16_t left, top, right, bottom;
};

// The panel's frame; its shadow lies 10 pixels right and down.
constexpr PanelBox panelFrame = {60, 54, 570, 206};

struct PanelButton {
    PanelBox box;
    int key;            // the key that chooses it, as readKey gives it
    const char* label;  // CP437
};

constexpr int panelButtonCount = 3;
// Draw as held (Space or Enter also), take the best hold (F1), back to hold selection (Esc).
// clang-format off
constexpr PanelButton panelButtons[panelButtonCount] = {
    {{ 78, 176, 228, 198}, 32,               "Vaihda (Jako)"},
    {{240, 176, 390, 198}, 0x100 + 59,       "Paras (F1)"},
    {{402, 176, 552, 198}, 27,               "Takaisin (Esc)"},
};
// clang-format on
