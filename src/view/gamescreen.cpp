// The game screen. Not drawn yet: these only keep the program whole until the table lands.
#include "view/gamescreen.h"

#include "platform/platform.h"

void drawGameScreen() { platform::setbkcolor(3); }
void pressButton(ButtonId) {}
void drawMoney() {}
void clearMessageLine() {
    platform::setfillstyle(platform::SOLID_FILL, 3);
    platform::bar(0, 355, 640, 385);
}
