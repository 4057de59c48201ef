// The instructions viewer and the situation help; for now only their entries.
#include "help/help.h"

// Not built yet: returns at once and leaves the title screen as it is.
void showInstructions() {}

// Not built yet: returns at once.
void showSituationHelp(std::int16_t) {}
