// Training mode: the setting kept beside POKER.DAT and the mark that shows it on the table.
#include "training/training.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

using namespace platform;

bool trainingMode = false;

namespace {

constexpr char settingName[] = "harjoittelu";
constexpr int markX = 140, markY = 60;  // bare table between the banner and the deck's row
constexpr int tableColour = 3;

bool toldNotKept = false;  // the player heard once that the choice is not remembered

// "harjoittelu 0" or "harjoittelu 1", with or without its line end; false for anything else.
bool readSetting(const char* line, bool& on) {
    std::size_t n = std::strlen(settingName);
    if (std::strncmp(line, settingName, n) != 0 || line[n] != ' ') return false;
    const char* value = line + n + 1;
    if ((value[0] != '0' && value[0] != '1') || (value[1] != '\0' && value[1] != '\n')) return false;
    on = value[0] == '1';
    return true;
}

// The choice into the file; false when it could not be kept.
bool saveSetting() {
    DosFile* file = dosOpen(trainingFileName, "w");
    if (!file) return false;
    bool written = dosPrintf(file, "%s %d\n", settingName, trainingMode ? 1 : 0) >= 0;
    return dosClose(file) == 0 && written;
}

// Text over its shadow, in the 8 x 8 font.
void writeShadowed(int x, int y, const char* text, int colour) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(1);  // black on the game screen
    outtextxy(x + 1, y + 1, text);
    setcolor(colour);
    outtextxy(x, y, text);
}

}  // namespace

void resetTrainingState() {
    trainingMode = false;
    toldNotKept = false;
    beginTrainingGame();
}

void loadTrainingSetting() {
    trainingMode = false;
    errno = 0;
    DosFile* file = dosOpen(trainingFileName, "r");
    if (!file) {
        if (errno != ENOENT)
            std::fprintf(stderr, "kultakuningas: tiedostoa %s ei voi lukea; harjoittelu on pois\n",
                         trainingFileName);
        return;
    }
    char line[32];
    bool on = false;
    bool good =
        dosGets(line, sizeof line, file) && readSetting(line, on) && !dosGets(line, sizeof line, file);
    dosClose(file);
    if (good) trainingMode = on;
    else
        std::fprintf(stderr, "kultakuningas: tiedosto %s on vioittunut; harjoittelu on pois\n",
                     trainingFileName);
}

void switchTraining() {
    trainingMode = !trainingMode;
    bool kept = saveSetting();
    bool tell = !kept && !toldNotKept;
    if (!kept && !toldNotKept)
        std::fprintf(stderr,
                     "kultakuningas: tiedostoon %s ei voi kirjoittaa; harjoittelun valinta ei j\u00e4\u00e4 "
                     "muistiin\n",
                     trainingFileName);
    toldNotKept = toldNotKept || !kept;
    drawTrainingMark();
    // Told once, where the mark stands, until the table is drawn again.
    if (tell)
        writeShadowed(markX - 4, markY,
                      trainingMode ? "HARJOITTELU - ei tallennu" : "Harjoittelu pois - ei tallennu", 12);
}

void drawTrainingMark() {
    setfillstyle(SOLID_FILL, tableColour);
    bar(markX - 4, markY - 1, 377, markY + 9);
    if (trainingMode) writeShadowed(markX, markY, "HARJOITTELU", 14);
}
