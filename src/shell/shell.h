// Start-up, the main menu loop and the farewell.
#pragma once

extern unsigned char* cardBackImage;  // the title screen's card back, put wherever one is shown

// Runs the program from graphics start-up to the farewell.
void runProgram();
// Starts graphics, or prints the reason and ends the program with status 1.
void startGraphics();
// Fills cardBackImage from the card back of the title screen, allocating it the first time.
void keepCardBack();
// Scrolls the picture away, closes graphics and says goodbye on the console.
void farewell();
