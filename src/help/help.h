// The instructions viewer of the main menu.
#pragma once

// Shows the instructions and ends with the title screen drawn again.
void showInstructions();
