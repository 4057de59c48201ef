// The keyboard translation of the SDL host: SDL key and text events to DOS getch codes.
#include "platform/sdl/sdl_keys.h"

#include "platform/screen.h"

namespace platform::sdlkeys {
namespace {

struct ExtendedKey {
    SDL_Keycode sym;
    int scanCode;
};

// Keys without a character and their PC scan codes (getch gives 0 first).
// clang-format off
constexpr ExtendedKey extendedKeys[] = {
    {SDLK_UP, 72},     {SDLK_DOWN, 80},     {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},
    {SDLK_HOME, 71},   {SDLK_END, 79},      {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
    {SDLK_F1, 59},     {SDLK_F2, 60},       {SDLK_F3, 61},     {SDLK_F4, 62},
    {SDLK_F5, 63},     {SDLK_F6, 64},       {SDLK_F7, 65},     {SDLK_F8, 66},
    {SDLK_F9, 67},     {SDLK_F10, 68},      {SDLK_F12, 134},
};
// clang-format on

// The keypad with Num Lock off: its keys are the cursor keys and bring no text.
constexpr ExtendedKey keypadKeys[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_7, 71},
    {SDLK_KP_1, 79}, {SDLK_KP_9, 73}, {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83},
};

// The scan code of a key without a character, or -1.
int extendedScanCode(const SDL_Keysym& key) {
    for (const ExtendedKey& k : extendedKeys)
        if (k.sym == key.sym) return k.scanCode;
    if (!(key.mod & KMOD_NUM))
        for (const ExtendedKey& k : keypadKeys)
            if (k.sym == key.sym) return k.scanCode;
    return -1;
}

// Codes of a key press that SDL sends no printable text for.
std::vector<int> keyDownCodes(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return {13};
        case SDLK_BACKSPACE: return {8};
        case SDLK_ESCAPE: return {27};
        case SDLK_TAB: return {9};
        default: break;
    }
    bool ctrl = key.mod & KMOD_CTRL, alt = key.mod & (KMOD_ALT | KMOD_MODE);
    if (ctrl && !alt && key.sym >= SDLK_a && key.sym <= SDLK_z)
        return {static_cast<int>(key.sym - SDLK_a) + 1};
    int scan = extendedScanCode(key);
    if (scan >= 0) return {0, scan};
    return {};
}

}  // namespace

bool isFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keysym& key = event.key.keysym;
    if (key.sym == SDLK_F11) return true;
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

std::vector<int> dosCodes(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) return typedTextCodes(event.text.text);
    if (event.type != SDL_KEYDOWN || isFullscreenToggle(event)) return {};
    return keyDownCodes(event.key.keysym);
}

}  // namespace platform::sdlkeys
