// Start-up, the main menu loop and the farewell.
#pragma once

// Runs the program from graphics start-up to the farewell.
void runProgram();
// Starts graphics, or prints the reason and ends the program with status 1.
void startGraphics();
// "Jatka vanhasta": a game resumed by name plays on from its saved money.
void continueSavedGame();
// Scrolls the picture away, closes graphics and says goodbye on the console.
void farewell();
