// Card faces. Only the blank card for now, so that deals show something until they land.
#include "view/cardface.h"

#include "platform/platform.h"

using namespace platform;

void drawCardFace(std::int16_t position, std::int16_t, std::int16_t) {
    int x = 30 + 120 * position, y = 220;
    setfillstyle(SOLID_FILL, 7);
    bar(x, y, x + 100, y + 130);
}
void drawSuitGlyph(std::int16_t, std::int16_t, std::int16_t) {}
void drawFaceFigure(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
void drawJoker(std::int16_t, std::int16_t) {}
