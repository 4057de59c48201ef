// The game screen. Not drawn yet: these only keep the program whole until the table lands.
#include "view/gamescreen.h"

void drawGameScreen() {}
void pressButton(ButtonId) {}
void drawMoney() {}
void clearMessageLine() {}
