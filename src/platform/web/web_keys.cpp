// The keyboard translation of the web host: browser key names to DOS getch codes, with the
// same codes as the window's (sdl_keys.cpp).
#include "platform/web/web_keys.h"

#include <cstring>

#include "platform/screen.h"

namespace platform::webkeys {
namespace {

struct NamedKey {
    const char* name;
    int scanCode;  // getch gives 0 first
};

// Keys without a character and their PC scan codes. The keypad with Num Lock off arrives
// under the same names as the cursor keys.
// clang-format off
constexpr NamedKey extendedKeys[] = {
    {"ArrowUp", 72},  {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"Home", 71},     {"End", 79},       {"PageUp", 73},    {"PageDown", 81},
    {"Insert", 82},   {"Delete", 83},
    {"F1", 59},       {"F2", 60},        {"F3", 61},        {"F4", 62},
    {"F5", 63},       {"F6", 64},        {"F7", 65},        {"F8", 66},
    {"F9", 67},       {"F10", 68},       {"F12", 134},
};
// clang-format on

struct ControlKey {
    const char* name;
    int code;
};
constexpr ControlKey controlKeys[] = {{"Enter", 13}, {"Backspace", 8}, {"Escape", 27}, {"Tab", 9}};

// Ctrl, Alt and Meta make a key the browser's (reload, close, menus); AltGr types characters.
bool browserShortcut(int mods) {
    if (mods & modAltGraph) return false;
    return (mods & (modCtrl | modAlt | modMeta)) != 0;
}

}  // namespace

bool isFullscreenToggle(const char* key, int mods) {
    return std::strcmp(key, "F11") == 0 || (std::strcmp(key, "Enter") == 0 && (mods & modAlt));
}

std::vector<int> dosCodes(const char* key, int mods) {
    if (isFullscreenToggle(key, mods)) return {};
    for (const ControlKey& k : controlKeys)
        if (std::strcmp(k.name, key) == 0)
            return browserShortcut(mods) ? std::vector<int>{} : std::vector<int>{k.code};
    for (const NamedKey& k : extendedKeys)
        if (std::strcmp(k.name, key) == 0)
            return browserShortcut(mods) ? std::vector<int>{} : std::vector<int>{0, k.scanCode};
    // A character key's name is the character itself: one code point, its first byte followed
    // by continuation bytes alone; a longer name ("Shift", "Dead", "Unidentified") is no character.
    if (!*key || browserShortcut(mods)) return {};
    for (const char* p = key + 1; *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) return {};
    return typedTextCodes(key);
}

}  // namespace platform::webkeys
