// The SDL host drops input that came before the moment the program says so, and keeps what
// comes after: SDL events pushed by the test stand in for the player, the dummy video driver
// for a display. Each test runs in its own process.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/platform.h"

using namespace platform;

namespace {

void startOnDummyDisplay() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
}

void pushClick() {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 100;
        e.button.y = 100;
        SDL_PushEvent(&e);
    }
}

void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
}

int16 buttonsRead() {
    int16 x, y, buttons;
    readMouse(&x, &y, &buttons);
    return buttons;
}

// A click 5 ms before the switch is young enough to count at a read; cleared, it does not,
// and the next click counts once.
TEST(SdlInput, AClearedPressIsGoneAndTheNextOneCountsOnce) {
    startOnDummyDisplay();
    resetMouse();
    pushClick();
    delay(5);
    clearMousePresses();
    EXPECT_EQ(buttonsRead(), 0);
    pushClick();
    delay(5);
    EXPECT_EQ(buttonsRead(), 1);
    EXPECT_EQ(buttonsRead(), 0);
    closegraph();
}

// Keys typed before the flush, even those SDL had not handed over yet, go; later ones stay.
TEST(SdlInput, AFlushDropsTheKeysTypedBeforeItAndKeepsLaterOnes) {
    startOnDummyDisplay();
    pushText("a");
    delay(5);
    pushText("b");
    flushKeyboard();
    pushText("c");
    delay(5);
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'c');
    EXPECT_FALSE(kbhit());
    closegraph();
}

}  // namespace
