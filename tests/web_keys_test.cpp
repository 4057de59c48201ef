// The page's key translation gives the window's codes: characters in code page 437, keys
// without one as 0 and their scan code, the browser's shortcuts and the full-screen keys none.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"

namespace {

namespace wk = platform::webkeys;

struct KeyCase {
    const char* key;  // KeyboardEvent.key
    int mods;
    std::vector<int> codes;
};

// clang-format off
const KeyCase keyCases[] = {
    {"a", 0, {'a'}},            {"A", 0, {'A'}},           {" ", 0, {' '}},
    {"5", 0, {'5'}},            {"\xC3\xA4", 0, {0x84}},   {"\xC3\x96", 0, {0x99}},
    {"Enter", 0, {13}},         {"Backspace", 0, {8}},     {"Escape", 0, {27}},
    {"Tab", 0, {9}},            {"F1", 0, {0, 59}},        {"F10", 0, {0, 68}},
    {"F12", 0, {0, 134}},       {"ArrowUp", 0, {0, 72}},   {"PageDown", 0, {0, 81}},
    {"Delete", 0, {0, 83}},     {"Shift", 0, {}},          {"Dead", 0, {}},
    {"Unidentified", 0, {}},    {"\xE2\x82\xAC", 0, {}},   {"r", wk::modCtrl, {}},
    {"1", wk::modAlt, {}},      {"F1", wk::modMeta, {}},   {"Enter", wk::modCtrl, {}},
    {"@", wk::modCtrl | wk::modAlt | wk::modAltGraph, {'@'}},
    {"F11", 0, {}},             {"Enter", wk::modAlt, {}},
};
// clang-format on

TEST(WebKeys, KeyNamesGiveTheWindowsCodes) {
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(c.mods);
        EXPECT_EQ(wk::dosCodes(c.key, c.mods), c.codes);
    }
}

TEST(WebKeys, AltEnterAndF11SwitchFullScreen) {
    EXPECT_TRUE(wk::isFullscreenToggle("F11", 0));
    EXPECT_TRUE(wk::isFullscreenToggle("Enter", wk::modAlt));
    EXPECT_FALSE(wk::isFullscreenToggle("Enter", 0));
    EXPECT_FALSE(wk::isFullscreenToggle("F1", wk::modAlt));
}

TEST(WebKeys, TypedTextKeepsCodePage437AndDropsTheRest) {
    EXPECT_EQ(platform::typedTextCodes("\xC3\x84ij\xC3\xA4"), (std::vector<int>{0x8E, 'i', 'j', 0x84}));
    EXPECT_EQ(platform::typedTextCodes("a\x01\x7F\xE2\x82\xAC b"), (std::vector<int>{'a', ' ', 'b'}));
    EXPECT_EQ(platform::typedTextCodes("\xFF"),
              (std::vector<int>{0x98}));  // a stray byte reads as Latin-1: y with dots
}

}  // namespace
