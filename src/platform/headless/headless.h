// The headless host as tests drive it: a virtual clock, a script of keys, mouse actions and
// checks that run where the program waits, a log of speaker tones and a PNG of the picture.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::headless {

// Where the program was when a check ran or a script step was consumed.
enum class Wait { Any, Key /* getch */, Poll /* kbhit */, Mouse /* readMouse */, Delay };

struct Step {
    enum Kind { KeyCode, MouseMove, MousePress, MouseRelease, Idle, Check } kind;
    int a = 0, b = 0;             // key code (b 1: a scan code after 0); x, y; mask; idle ms
    std::function<void()> check;  // for Check
    Wait expect = Wait::Any;      // for Check: the wait the program must be in
    std::string label;            // for Check: named in failure messages
};

using Script = std::vector<Step>;
// The pieces one after another, for building a script from keys, clicks and checks.
Script concat(std::vector<Script> parts);

// One key by its DOS code (13 Enter, 27 Esc, 0x84 'ä' ...). The host keeps at most
// host::keyBufferKeys keys unread, as the real one does; keys beyond are dropped.
Step key(int code);
// Every byte of text as a key.
std::vector<Step> type(const char* text);
// A key without a character: 0 and then its scan code.
std::vector<Step> extendedKey(int scanCode);
Step mouseMove(int x, int y);
Step mousePress(int buttons = 1);
Step mouseRelease(int buttons = 1);
// Move, press and release at a point: the program sees the press on its next read.
std::vector<Step> click(int x, int y, int buttons = 1);
// Nothing arrives for ms of virtual time; polls and delays use it up.
Step idle(unsigned ms);
// Runs fn at the next point where the program waits for input; when expect is not Any the
// program must be in that kind of wait, or the run stops with a mismatch. With expect Delay
// it runs at the start of the next delay instead; polls before it see no input, and a
// blocking read before it, or endless polling, is a mismatch.
Step check(std::function<void()> fn, Wait expect = Wait::Any, std::string label = "");

struct Config {
    long startSeconds = 1'800'000'000;  // the virtual wall clock at start
    bool displayAvailable = true;       // false: initgraph fails as with no display
    bool stdoutIsTerminal = false;
    bool mousePresent = true;  // false: resetMouse finds no driver
    bool filesKept = true;     // false: filesWritten fails, as a browser's full storage does
};

struct Tone {
    double ms;    // virtual time of the change
    unsigned hz;  // 0 = off
};

struct Outcome {
    enum Kind { Returned, ScriptEnded, Exited, Mismatch } kind = Returned;
    int status = 0;       // exit status for Exited
    std::string message;  // for Mismatch: what the script expected and where the program was
};

// A fresh host: clears the screen state, clock, logs and console, and loads the script.
void start(const Config& config, std::vector<Step> script);
// Appends steps to the script of the running session (for building scripts piecewise).
void append(std::vector<Step> steps);
void append(Step step);
// Runs program() until it returns, exits, or waits with the script used up. Never blocks.
Outcome run(const std::function<void()>& program);

double nowMs();                      // virtual time since start
const std::vector<Tone>& toneLog();  // every speaker change
const std::string& consoleOutput();  // standard output as UTF-8
int presentCount();                  // frames presented by presentFrame (the farewell scroll)
bool pointerVisible();
bool displayOpen();
long pollCount();  // kbhit and readMouse calls so far
Wait lastWait();
// The visible picture: each pixel's palette entry as 0xRRGGBB.
unsigned visibleRgb(int x, int y);
// Writes the visible picture as a PNG; true on success.
bool writePng(const std::string& path);

}  // namespace platform::headless
