// Turns the browser's key names (KeyboardEvent.key) into the key codes a DOS program reads
// with getch, as the window's keyboard translation does.
#pragma once

#include <vector>

namespace platform::webkeys {

// Modifier bits of a key event, as the page's script passes them.
constexpr int modCtrl = 1, modAlt = 2, modMeta = 4, modAltGraph = 8;

// The getch codes of a pressed key, in order: a character its code page 437 code, a key
// without a character 0 and its PC scan code, anything else (and the browser's own
// shortcuts with Ctrl, Alt or Meta) nothing.
std::vector<int> dosCodes(const char* key, int mods);
// Whether the key is one the host keeps for itself (Alt+Enter, F11: full screen).
bool isFullscreenToggle(const char* key, int mods);

}  // namespace platform::webkeys
