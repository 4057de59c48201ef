// Mouse state, the button hit-test and the idle wait with its blinking deal button.
#include "input/input.h"

#include "game/state.h"
#include "platform/platform.h"
#include "view/tables/buttons.h"

std::int16_t mouseEnabled = 0;
std::int16_t mouseX = 0;
std::int16_t mouseY = 0;
std::int16_t mouseButtons = 0;
std::int16_t mouseDriverButtons = 0;

void resetMouseState() {
    mouseEnabled = 0;
    mouseX = mouseY = mouseButtons = 0;
    mouseDriverButtons = 0;
}

namespace {

constexpr int blinkColour = 82;  // shows as full green: only the low six bits count
constexpr int normalColour = 2;

}  // namespace

ButtonId buttonAt(std::int16_t px, std::int16_t py) {
    ButtonId result = noButton;
    for (int i = 0; i < buttonCount; ++i) {
        const ButtonRow& c = buttonTable[i];
        if (c.x - 2 < px && px < c.x + 75 && c.y - 2 < py && py < c.y + 32)
            result = static_cast<ButtonId>(i + 1);
    }
    return result;
}

void readMouseState() { platform::readMouse(&mouseX, &mouseY, &mouseButtons); }

int functionKey = 0;
bool waitingForInput = false;

int takeFunctionKey() {
    while (platform::kbpeek() >= 0) {
        int code = readKey();
        if (isFunctionKey(code)) return code;
    }
    return 0;
}

void waitForInput() {
    mouseButtons = 0;
    int keySeen = 0;
    functionKey = 0;
    std::int16_t blinkCounter = 0;
    std::int16_t step = 1;
    if (mouseEnabled) platform::showMouse();
    waitingForInput = true;
    // The blink counts polls, not time: the platform paces each poll.
    do {
        if (heldCount != 0) blinkCounter += step;
        else platform::setpalette(2, normalColour);
        if (blinkCounter > (mouseEnabled + 1) * 2000) {
            step = -1;
            platform::setpalette(2, blinkColour);
        }
        if (blinkCounter < 1) {
            step = 1;
            platform::setpalette(2, normalColour);
        }
        if (mouseEnabled) {
            readMouseState();
            if (mouseButtons == 0) functionKey = takeFunctionKey();
        } else {
            keySeen = platform::kbhit();  // the key stays for the caller to read
        }
    } while (mouseButtons == 0 && keySeen == 0 && functionKey == 0);
    waitingForInput = false;
    if (mouseEnabled) platform::hideMouse();
}

int readKey() {
    int code = platform::getch();
    // Both codes of a key without a character are read, so that Alt+D is not read as Space.
    if (code == 0) code = keyExtended + platform::getch();
    return code;
}
