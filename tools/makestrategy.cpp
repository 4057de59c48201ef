// Derives the strategy chart of both games and writes it, with its exact returns, as C++ data. The build runs
// it, so that kultakuningas --advise names a deal's chart line without deriving the chart each time. Usage:
// makestrategy OUTPUT.cpp
#include <cstdio>
#include <string>

#include "odds/strategy.h"

namespace {

// The chart's data into f; false when it could not be written.
bool writeCharts(std::FILE* f) {
    std::fprintf(f,
                 "// Written by makestrategy: the chart of each game, derived from the exact odds.\n"
                 "#include \"odds/strategy.h\"\n\nconst BuiltChart builtCharts[2] = {\n");
    for (std::int16_t bet : {1, 3}) {
        Chart c = deriveChart(bet, 0);
        std::fprintf(f, "    {%zu, {", c.lines.size());
        for (std::uint8_t line : c.lines) std::fprintf(f, "%d, ", line);
        std::fprintf(f, "}, %lld, %lld, %lld, %lld},\n", static_cast<long long>(c.pay),
                     static_cast<long long>(c.bestPay), static_cast<long long>(c.hands),
                     static_cast<long long>(c.drawScale));
    }
    std::fprintf(f, "};\n");
    return std::ferror(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makestrategy OUTPUT.cpp\n");
        return 2;
    }
    // Written beside the output and renamed, so that a failed run leaves no half a file.
    std::string part = std::string(argv[1]) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "w");
    if (f == nullptr) {
        std::perror(part.c_str());
        return 1;
    }
    bool written = writeCharts(f);
    if (std::fclose(f) != 0 || !written || std::rename(part.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
