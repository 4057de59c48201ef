// The pay-table panel. Not drawn yet: these only keep the program whole until it lands.
#include "view/paytable.h"

void drawPayTable() {}
void drawHandLabels() {}
