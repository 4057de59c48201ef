// Start-up, the main menu loop and the farewell.
#include "shell/shell.h"

#include <cstdint>

#include "game/game.h"
#include "help/help.h"
#include "input/input.h"
#include "platform/platform.h"
#include "save/save.h"
#include "shell/title.h"
#include "training/training.h"
#include "view/deck.h"

using namespace platform;

namespace {

constexpr std::int16_t quitItem = 5;

using MenuAction = void (*)();

// What the main menu runs for items 0 to 4; "Lopeta" (5) and a missed click (6) run nothing.
constexpr MenuAction menuItemActions[5] = {
    [] { playGame(0); },  // Aloita peli
    switchInputDevice,    // Hiiri
    showInstructions,     // Peliohjeet
    saveGame,             // Tallenna tilanne
    continueSavedGame,    // Jatka vanhasta
};

}  // namespace

void startGraphics() {
    registerbgidriver(EGAVGA_driver);
    registerbgifont(triplex_font);
    registerbgifont(small_font);
    registerbgifont(sansserif_font);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    int code = graphresult();
    if (code != grOk) {
        cprintf(" Grafiikkah\x84iri\x94 : %s\n", grapherrormsg(code));
        getch();
        exitProgram(1);
    }
}

void continueSavedGame() {
    if (resumeGame()) playGame(1);
}

void farewell() {
    gotoxy(25, 25);
    // 5 newlines reach the bottom text row, the other 30 scroll the picture off the screen.
    for (int i = 0; i < 35; ++i) cprintf("\n");
    setbkcolor(0);
    closegraph();
    clrscr();
    clrscr();
    gotoxy(2, 2);
    cprintf("KIITOS ja HEI HEI\n");
}

void runProgram() {
    loadTrainingSetting();
    startGraphics();
    mouseDriverButtons = resetMouse();
    drawTitleScreen();
    keepCardBack();
    do {
        chooseMenuItem();
        if (menuChoice >= 0 && menuChoice < quitItem) menuItemActions[menuChoice]();
    } while (menuChoice != quitItem);
    farewell();
}
