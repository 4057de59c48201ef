// The pay-table panel on the right of the table and the bet digit in the top bar's emblem.
#pragma once

// Redraws the amounts for the current bet (and the hand names when they are missing),
// unseen until all of it appears at once.
void drawPayTable();
// The seven hand names of the panel, shadow first.
void drawHandLabels();
