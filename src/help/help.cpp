// The instructions viewer; for now only its entry, so that the main menu can offer it.
#include "help/help.h"

// Not built yet: returns at once and leaves the title screen as it is.
void showInstructions() {}
