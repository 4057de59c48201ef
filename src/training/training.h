// Training mode ("harjoittelu"): the setting kept beside POKER.DAT, the mark on the game
// screen, the panel that stops a costly hold before the draw, and a game's summary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "history/history.h"

extern bool trainingMode;  // on: costly holds are stopped before the draw and a game is graded

// The setting's file in the game's folder, one line "harjoittelu 1" or "harjoittelu 0".
constexpr char trainingFileName[] = "POKER.ASE";

// Training off and no game under way, as at program start.
void resetTrainingState();
// Reads the setting at start: a missing file means off; a damaged or unreadable one means off
// with one line on standard error.
void loadTrainingSetting();
// F2: switches training and keeps the choice in the file; when it cannot be kept, training still
// switches for this run, and the player is told once.
void switchTraining();
// The mark of training mode on the game screen, drawn or wiped to bare table.
void drawTrainingMark();

// What the player chose at the panel.
enum class PanelChoice { draw, takeBest, back };
// At the draw request, with the dealt cards in hand and discards: draw when training is off or the
// hold is within 0.00005 of the best per mark staked; otherwise the panel asks, and the table is
// given back exactly as it was.
PanelChoice checkHoldBeforeDraw();

// A game's training record: the hands played while training was on, with their expected pays.
void beginTrainingGame();
void noteTrainingHand(const HandRecord& record);
// The summary's lines of the training hands so far, in code page 437, as the screen shows them;
// none before the first hand.
std::vector<std::string> trainingSummaryLines();
// When the game had training hands: its summary until a key or a click, which is read.
void showTrainingSummary();
