// The charts the build derived, as lines. Kept apart from the derivation, which the build's
// own makestrategy links before the charts exist.
#include "odds/strategy.h"

std::vector<std::uint8_t> builtChart(std::int16_t bet) {
    const BuiltChart& c = builtCharts[bet > 2 ? 1 : 0];
    return {c.lines, c.lines + c.lineCount};
}

Chart builtGameChart(std::int16_t bet) {
    const BuiltChart& c = builtCharts[bet > 2 ? 1 : 0];
    return {builtChart(bet), c.pay, c.bestPay, c.hands, c.drawScale};
}
