// SDL keyboard events in, getch codes out: characters, control keys, keys without a
// character, the host's own keys, and SDL's press-plus-text pairs counted once.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The modifiers come from mod alone, not from an earlier press in the same list, so a shifted
// letter needs both the Shift press and KMOD_LSHIFT on the letter itself. Fields not set here stay
// zero.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    // Looked up in SDL's current key layout, so sym and scancode name the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

// Built from the press so both name the same key, without modifiers; type and state must change
// together, as they do in a real release.
SDL_Event keyUp(SDL_Keycode sym) {
    SDL_Event e = keyDown(sym);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    return e;
}

// The event starts zeroed and the copy stops one byte short of the array, so the text stays
// terminated; longer text would be cut, perhaps inside a UTF-8 character.
SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

struct Case {
    const char* what;
    std::vector<SDL_Event> events;  // as SDL delivers them for one key stroke
    // In the order getch would return them. A key without a character takes two, 0 and then its
    // own code, as Up gives 0, 72; an empty list means the stroke must give nothing.
    std::vector<int> codes;
};

// Keys as SDL reports them on X11: a printable key sends its press, its text and its release.
const std::vector<Case> cases = {
    {"letter", {keyDown(SDLK_a), text("a"), keyUp(SDLK_a)}, {97}},
    {"capital", {keyDown(SDLK_LSHIFT), keyDown(SDLK_a, KMOD_LSHIFT), text("A")}, {65}},
    {"space once", {keyDown(SDLK_SPACE), text(" "), keyUp(SDLK_SPACE)}, {32}},
    {"digit", {keyDown(SDLK_1), text("1")}, {49}},
    {"a umlaut", {keyDown(SDLK_QUOTE), text("\xC3\xA4")}, {0x84}},
    {"o umlaut", {text("\xC3\xB6")}, {0x94}},
    {"capital A umlaut", {text("\xC3\x84")}, {0x8E}},
    {"outside the code page", {text("\xE2\x82\xAC")}, {}},
    {"Latin-1 byte", {text("\xE4")}, {0x84}},
    {"several characters", {text("p\xC3\xA4v")}, {112, 0x84, 118}},
    {"Enter", {keyDown(SDLK_RETURN), keyUp(SDLK_RETURN)}, {13}},
    {"keypad Enter", {keyDown(SDLK_KP_ENTER)}, {13}},
    {"Backspace", {keyDown(SDLK_BACKSPACE)}, {8}},
    {"Esc", {keyDown(SDLK_ESCAPE)}, {27}},
    {"Tab", {keyDown(SDLK_TAB)}, {9}},
    {"Ctrl+A", {keyDown(SDLK_LCTRL), keyDown(SDLK_a, KMOD_LCTRL)}, {1}},
    {"Ctrl+Z", {keyDown(SDLK_z, KMOD_RCTRL)}, {26}},
    {"Up", {keyDown(SDLK_UP), keyUp(SDLK_UP)}, {0, 72}},
    {"Down", {keyDown(SDLK_DOWN)}, {0, 80}},
    {"Left", {keyDown(SDLK_LEFT)}, {0, 75}},
    {"Right", {keyDown(SDLK_RIGHT)}, {0, 77}},
    {"Home", {keyDown(SDLK_HOME)}, {0, 71}},
    {"End", {keyDown(SDLK_END)}, {0, 79}},
    {"PgUp", {keyDown(SDLK_PAGEUP)}, {0, 73}},
    {"PgDn", {keyDown(SDLK_PAGEDOWN)}, {0, 81}},
    {"Insert", {keyDown(SDLK_INSERT)}, {0, 82}},
    {"Delete", {keyDown(SDLK_DELETE)}, {0, 83}},
    {"F1", {keyDown(SDLK_F1)}, {0, 59}},
    {"F10", {keyDown(SDLK_F10)}, {0, 68}},
    {"F12", {keyDown(SDLK_F12)}, {0, 134}},
    {"keypad 8 without Num Lock", {keyDown(SDLK_KP_8)}, {0, 72}},
    {"keypad 8 with Num Lock", {keyDown(SDLK_KP_8, KMOD_NUM), text("8")}, {56}},
    {"held key repeats", {keyDown(SDLK_b), text("b"), keyDown(SDLK_b), text("b")}, {98, 98}},
    {"repeated arrow", {keyDown(SDLK_UP), keyDown(SDLK_UP)}, {0, 72, 0, 72}},
    {"F11 is the host's", {keyDown(SDLK_F11), keyUp(SDLK_F11)}, {}},
    {"Alt+Enter is the host's", {keyDown(SDLK_LALT), keyDown(SDLK_RETURN, KMOD_LALT)}, {}},
    {"modifiers alone", {keyDown(SDLK_LSHIFT), keyDown(SDLK_RCTRL), keyDown(SDLK_CAPSLOCK)}, {}},
    {"key without a DOS code", {keyDown(SDLK_PRINTSCREEN), keyDown(SDLK_MENU)}, {}},
};

// Each event is translated by itself and the results are joined, so a code given by both press and
// text would show up twice: "letter" would yield 97, 97 instead of 97.
TEST(SdlKeys, EventsGiveTheirDosCodes) {
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const SDL_Event& e : c.events) {
            std::vector<int> codes = platform::sdlkeys::dosCodes(e);
            got.insert(got.end(), codes.begin(), codes.end());
        }
        // A failed row does not stop the loop; what tells which one it was.
        EXPECT_EQ(got, c.codes) << c.what;
    }
}

// Either Alt key and either Enter key will do, with Alt read from the press's own modifiers.
TEST(SdlKeys, OnlyAltEnterAndF11ToggleFullscreen) {
    using platform::sdlkeys::isFullscreenToggle;
    EXPECT_TRUE(isFullscreenToggle(keyDown(SDLK_F11)));
    EXPECT_TRUE(isFullscreenToggle(keyDown(SDLK_RETURN, KMOD_RALT)));
    EXPECT_TRUE(isFullscreenToggle(keyDown(SDLK_KP_ENTER, KMOD_LALT)));
    EXPECT_FALSE(isFullscreenToggle(keyDown(SDLK_RETURN)));
    // If the release counted too, one stroke would switch twice and end where it began.
    EXPECT_FALSE(isFullscreenToggle(keyUp(SDLK_F11)));
    // SDL_Event is a union, so the type has to be checked before the key fields mean anything.
    EXPECT_FALSE(isFullscreenToggle(text("\n")));
}

}  // namespace
