// The whole program on the headless host, driven by the same script as the page in the
// browser tests, so that they can compare the page with it. The wall clock stands still at
// the given second, as the page's does under a fixed Date: every deal reseeds with it.
//
// Usage: web_reference [--seconds N] [--mouse] [--storage-full] [--dir DIR] [--out DIR] [TOKEN...]
// --storage-full: every file written fails to be kept, as in a browser whose storage is full.
// With no TOKEN the script is read from standard input, whitespace between tokens.
//   Space Enter Escape Backspace F1 to F4, or one character (UTF-8; letters as typed): a key
//   type:TEXT     every character of TEXT as a key
//   tap:X,Y       a left click at picture pixel (X, Y)
//   snap:NAME     writes NAME.png (the picture), NAME.idx (640 x 480 palette indices) and one
//                 JSON line on standard output with the wait, the money and the hand
//   pause:NAME    the same at the start of the program's next delay (a message's 1111 ms),
//                 with no input before it
//   report:NAME   one JSON line {"report":NAME,"json":REPORT}: the native report that the page
//                 shows as NAME at this moment, "strategy" (the chart of the game being played,
//                 its line marked in hold selection) or "stats" (historia.csv, counted whole)
// Every step waits until the program waits for input with nothing unread, as the page's
// kk.whenWaiting() does; a step written with a leading '+' comes at once after the one
// before, while the program may still be busy. With the mouse on, a wait inside a button's
// press animation (the pointer hidden), or with a typed key not yet read, is passed over: the
// program waits for a choice again only once the animation is done and the key read.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/state.h"
#include "history/history.h"
#include "input/mouse.h"
#include "odds/besthold.h"
#include "odds/strategy.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "report/report.h"
#include "report/stats.h"
#include "report/strategyreport.h"
#include "shell/shell.h"

namespace hl = platform::headless;

namespace {

struct Token {
    std::string text;
    bool atOnce;  // '+': no wait before it
};

std::vector<Token> tokens;
std::size_t nextToken = 0;
std::string outDir = ".";
bool failed = false;

[[noreturn]] void usageError(const std::string& what) {
    std::fprintf(stderr, "web_reference: %s\n", what.c_str());
    std::exit(2);
}

// The code points of UTF-8 text; a broken sequence is an error of the script.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) usageError("not UTF-8: " + s);
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The host steps of one character typed, in the game's code page.
std::vector<hl::Step> typed(char32_t ch) {
    int code = platform::unicodeToCp437(ch);
    if (code <= 0) usageError("a character the game's code page has not");
    return {hl::key(code)};
}

// The host steps of one input token; empty for a token that is not input.
std::vector<hl::Step> inputSteps(const std::string& t) {
    if (t == "Space") return {hl::key(32)};
    if (t == "Enter") return {hl::key(13)};
    if (t == "Escape") return {hl::key(27)};
    if (t == "Backspace") return {hl::key(8)};
    if (t.size() == 2 && t[0] == 'F' && t[1] >= '1' && t[1] <= '4') return hl::extendedKey(58 + (t[1] - '0'));
    if (t.rfind("type:", 0) == 0) {
        std::vector<hl::Step> steps;
        for (char32_t ch : codePoints(t.substr(5)))
            for (auto& s : typed(ch)) steps.push_back(std::move(s));
        return steps;
    }
    if (t.rfind("tap:", 0) == 0) {
        int x = -1, y = -1;
        if (std::sscanf(t.c_str() + 4, "%d,%d", &x, &y) != 2 || x < 0 || x > 639 || y < 0 || y > 479)
            usageError("a tap outside the picture: " + t);
        return hl::click(x, y);
    }
    std::vector<char32_t> one = codePoints(t);
    if (one.size() != 1) usageError("unknown step: " + t);
    return typed(one[0]);
}

const char* waitName(hl::Wait w) {
    switch (w) {
        case hl::Wait::Key: return "key";
        case hl::Wait::Poll: return "poll";
        case hl::Wait::Mouse: return "mouse";
        default: return "other";
    }
}

std::string jsonArray(const std::int16_t* values, int n) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(values[i]);
    return s + "]";
}

// The colours that pixels of palette entry 2 may show now: in the game's idle wait the deal
// button blinks by switching that entry between the EGA values 2 and 82 while cards are held
// (input.cpp), and a browser's screenshot may catch either phase. Elsewhere it is exact.
std::string entry2Colours() {
    int value = platform::paletteValues[2];
    if (heldCount == 0 || (value != 2 && value != 82))
        return "[" + std::to_string(platform::egaToRgb(value)) + "]";
    return "[" + std::to_string(platform::egaToRgb(2)) + "," + std::to_string(platform::egaToRgb(82)) + "]";
}

void writeSnap(const std::string& name) {
    std::string base = outDir + "/" + name;
    if (!hl::writePng(base + ".png")) {
        std::fprintf(stderr, "web_reference: cannot write %s.png\n", base.c_str());
        failed = true;
    }
    std::ofstream idx(base + ".idx", std::ios::binary);
    idx.write(reinterpret_cast<const char*>(platform::screenPixels), sizeof platform::screenPixels);
    if (!idx) {
        std::fprintf(stderr, "web_reference: cannot write %s.idx\n", base.c_str());
        failed = true;
    }
    std::uint32_t palette[16];
    platform::visiblePalette(palette);
    std::string pal = "[";
    for (int i = 0; i < 16; ++i) pal += (i ? "," : "") + std::to_string(palette[i]);
    pal += "]";
    std::printf(
        "{\"snap\":\"%s\",\"wait\":\"%s\",\"ms\":%.3f,\"credits\":%d,\"winnings\":%d,\"bet\":%d,"
        "\"held\":%d,\"mouse\":%d,\"hand\":%s,\"discards\":%s,\"palette\":%s,\"entry2\":%s}\n",
        name.c_str(), waitName(hl::lastWait()), hl::nowMs(), credits, winnings, bet, heldCount, mouseEnabled,
        jsonArray(hand, 5).c_str(), jsonArray(discards, 5).c_str(), pal.c_str(), entry2Colours().c_str());
    std::fflush(stdout);
}

// The chart of the game being played, with the dealt hand's line marked in hold selection.
std::string strategyJson() {
    int marked = -1;
    if (choosingHolds) {
        std::int16_t dealt[5];
        for (int i = 0; i < 5; ++i) dealt[i] = hand[i] != 0 ? hand[i] : discards[i];
        marked = chartLineOfDeal(dealt, bet, bestHoldOdds(dealt, bet)).line;
    }
    return reportJson(gameStrategyReport(bet, builtGameChart(bet), marked, true));
}

// The statistics of historia.csv in the current folder, every deal counted.
std::string statsJson() {
    HistoryStats stats;
    std::string where;
    if (!readHistoryFile(stats, where)) return reportJson(unreadableReport(where));
    return reportJson(statsReport(stats, where, 0));
}

void writeReport(const std::string& name) {
    std::string json = name == "strategy" ? strategyJson() : name == "stats" ? statsJson() : "";
    if (json.empty()) usageError("no report " + name);
    std::printf("{\"report\":\"%s\",\"json\":%s}\n", name.c_str(), json.c_str());
    std::fflush(stdout);
}

// Inside a press animation the mouse is read with the pointer hidden; that is no wait for a
// choice, so the script's next step waits on.
bool inPressAnimation() {
    return mouseEnabled != 0 && hl::lastWait() == hl::Wait::Mouse && !hl::pointerVisible();
}

// With the mouse on, a wait takes the keys typed at its next round: until then they are unread,
// as the page counts them.
bool keyUnread() { return mouseEnabled != 0 && hl::lastWait() == hl::Wait::Mouse && platform::kbpeek() >= 0; }

void atWait();

void armWait() { hl::append(hl::check(atWait)); }

// Runs where the program waits: snaps and the next input, and any '+' input after it.
void atWait() {
    if (inPressAnimation() || keyUnread()) {
        hl::append(hl::idle(1));
        return armWait();
    }
    bool gaveInput = false;
    while (nextToken < tokens.size()) {
        const Token& t = tokens[nextToken];
        bool pause = t.text.rfind("pause:", 0) == 0;
        if (gaveInput && !t.atOnce && !pause) return armWait();
        ++nextToken;
        if (t.text.rfind("snap:", 0) == 0 || t.text.rfind("report:", 0) == 0) {
            if (gaveInput) usageError("a snap cannot come at once after input: " + t.text);
            if (t.text[0] == 's') writeSnap(t.text.substr(5));
            else writeReport(t.text.substr(7));
            continue;
        }
        if (pause) {
            std::string name = t.text.substr(6);
            hl::append(hl::check(
                [name] {
                    writeSnap(name);
                    armWait();
                },
                hl::Wait::Delay, t.text));
            return;
        }
        hl::append(inputSteps(t.text));
        gaveInput = true;
    }
}

void readTokens(std::istream& in) {
    std::string t;
    while (in >> t) tokens.push_back({t[0] == '+' ? t.substr(1) : t, t[0] == '+'});
}

}  // namespace

int main(int argc, char** argv) {
    hl::Config config;
    config.wallClockFrozen = true;
    std::string dir;
    bool mouse = false;
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) config.startSeconds = std::atol(argv[++i]);
        else if (a == "--mouse") mouse = true;
        else if (a == "--storage-full") config.filesKept = false;
        else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else break;
    }
    if (i < argc) {
        std::string joined;
        for (; i < argc; ++i) joined += std::string(argv[i]) + " ";
        std::istringstream in(joined);
        readTokens(in);
    } else readTokens(std::cin);
    for (const Token& t : tokens)
        if (t.text.rfind("snap:", 0) != 0 && t.text.rfind("pause:", 0) != 0 &&
            t.text.rfind("report:", 0) != 0)
            inputSteps(t.text);  // a bad step fails before the run
    if (!dir.empty() && chdir(dir.c_str()) != 0) usageError("cannot enter " + dir);

    hl::start(config, {});
    armWait();
    startHistory();
    // A page on a touch screen starts with the mouse on, there being no keyboard to switch it.
    if (mouse) mouseEnabled = 1;
    hl::Outcome outcome = hl::run(runProgram);
    if (outcome.kind == hl::Outcome::Mismatch) {
        std::fprintf(stderr, "web_reference: %s\n", outcome.message.c_str());
        return 1;
    }
    if (nextToken < tokens.size()) {
        std::fprintf(stderr, "web_reference: the program ended before step %zu (%s)\n", nextToken + 1,
                     tokens[nextToken].text.c_str());
        return 1;
    }
    return failed ? 1 : 0;
}
