// Training mode: the setting, the mark, the panel and the summary.
#include "training/training.h"

bool trainingMode = false;

void loadTrainingSetting() {}
void switchTraining() {}
void drawTrainingMark() {}
PanelChoice checkHoldBeforeDraw() { return PanelChoice::draw; }
void beginTrainingGame() {}
void noteTrainingHand(const HandRecord&) {}
void showTrainingSummary() {}
