// The headless host: no window, a virtual clock, input from a script, a log of speaker
// changes. Tests run whole sessions through it in a fraction of a second.
#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/host.h"
#include "platform/pacing.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform::headless {

namespace {

// Thrown to unwind the program back to run(); the game code never catches anything.
struct ScriptEnd {};
struct ProgramExit {
    int status;
};
struct ScriptMismatch {
    std::string message;
};

constexpr long long refreshNs = 16'666'667;
constexpr long maxPollsBeforeDelay = 200'000;  // about 37 s of polling without a pause

struct TypedCode {
    int code;
    bool secondCode;  // the scan code after the 0 of a key without a character
};

struct Session {
    Config config;
    std::deque<Step> script;
    long long nowNs = 0;
    long long idleDeadline = -1;
    std::deque<TypedCode> keys;
    bool lastKeyKept = false;  // whether the key a scan code belongs to found room
    int mouseX = 0, mouseY = 0, mouseHeld = 0, mouseLatched = 0;
    long long latchedAtNs = 0;
    long long mouseOnlySinceNs = -1;  // the first mouse read since the last key test or read
    bool display = false, pointer = false;
    unsigned tone = 0;
    std::vector<Tone> tones;
    std::string console;
    int presents = 0;
    long polls = 0;
    long pollsBeforeDelay = 0;  // polls while a check waits for a delay
    Wait last = Wait::Any;
};
Session session;

const char* waitName(Wait w) {
    switch (w) {
        case Wait::Key: return "a key read (getch)";
        case Wait::Poll: return "a key test (kbhit)";
        case Wait::Mouse: return "a mouse read";
        case Wait::Delay: return "a delay";
        default: return "any wait";
    }
}

int keysHeld() {
    return static_cast<int>(std::count_if(session.keys.begin(), session.keys.end(),
                                          [](const TypedCode& k) { return !k.secondCode; }));
}

// A typed key joins the buffer if there is room, as on the real host; the scan code of a
// key without a character follows its 0.
void typeKey(const Step& s) {
    bool secondCode = s.b != 0;
    if (!secondCode) session.lastKeyKept = keysHeld() < host::keyBufferKeys;
    if (session.lastKeyKept) session.keys.push_back({s.a, secondCode});
}

void applyInput(const Step& s) {
    switch (s.kind) {
        case Step::KeyCode: typeKey(s); break;
        case Step::MouseMove: session.mouseX = s.a, session.mouseY = s.b; break;
        case Step::MousePress:
            session.mouseHeld |= s.a, session.mouseLatched |= s.a;
            session.latchedAtNs = session.nowNs;
            break;
        case Step::MouseRelease: session.mouseHeld &= ~s.a; break;
        default: break;
    }
}

void runCheck(Step& s, Wait kind) {
    if (s.expect != Wait::Any && s.expect != kind)
        throw ScriptMismatch{"check '" + s.label + "' expected the program in " + waitName(s.expect) +
                             ", but it is in " + waitName(kind) + " at " + std::to_string(nowMs()) + " ms"};
    auto fn = std::move(s.check);
    session.script.pop_front();
    if (fn) fn();
}

// The program waits for input of this kind and has none: checks due now run, then the input
// up to the next check or idle step arrives. A blocking wait skips idle time at once.
// Ends the run when the script is used up.
void feed(Wait kind, bool blocking) {
    session.last = kind;
    bool applied = false;
    while (!session.script.empty()) {
        Step& s = session.script.front();
        if (s.kind == Step::Check || s.kind == Step::Idle) {
            if (applied) return;
            if (s.kind == Step::Check && s.expect == Wait::Delay) {
                // Waits for the program's next pause; input stays back until then.
                if (blocking || ++session.pollsBeforeDelay > maxPollsBeforeDelay)
                    throw ScriptMismatch{"check '" + s.label + "' waits for a delay, but the program is in " +
                                         waitName(kind) + (blocking ? "" : " and never pauses") + " at " +
                                         std::to_string(nowMs()) + " ms"};
                return;
            }
            if (s.kind == Step::Check) {
                runCheck(s, kind);
                continue;
            }
            if (session.idleDeadline < 0) session.idleDeadline = session.nowNs + s.a * 1'000'000LL;
            if (blocking && session.nowNs < session.idleDeadline) session.nowNs = session.idleDeadline;
            if (session.nowNs < session.idleDeadline) return;
            session.idleDeadline = -1;
            session.script.pop_front();
            continue;
        }
        // A program reading keys takes them as they come, so a long run of typed keys never
        // fills its buffer: the rest arrive at its next read. Keys that come while it waits for
        // something else are kept only while the buffer has room.
        bool readingKeys = kind == Wait::Key || kind == Wait::Poll;
        if (s.kind == Step::KeyCode && s.b == 0 && readingKeys && keysHeld() >= host::keyBufferKeys) return;
        applyInput(s);
        session.script.pop_front();
        applied = true;
    }
    if (!applied && session.idleDeadline < 0) throw ScriptEnd{};
}

void pollTick() {
    session.nowNs += pollPeriodNs;
    ++session.polls;
}

}  // namespace

Script concat(std::vector<Script> parts) {
    Script all;
    for (auto& p : parts)
        for (auto& s : p) all.push_back(std::move(s));
    return all;
}

Step key(int code) { return Step{Step::KeyCode, code & 0xFF, 0, {}, Wait::Any, {}}; }

std::vector<Step> type(const char* text) {
    std::vector<Step> steps;
    for (const char* p = text; *p; ++p) steps.push_back(key(static_cast<unsigned char>(*p)));
    return steps;
}

std::vector<Step> extendedKey(int scanCode) {
    Step scan = key(scanCode);
    scan.b = 1;  // the second code of the same key
    return {key(0), scan};
}
Step mouseMove(int x, int y) { return Step{Step::MouseMove, x, y, {}, Wait::Any, {}}; }
Step mousePress(int buttons) { return Step{Step::MousePress, buttons, 0, {}, Wait::Any, {}}; }
Step mouseRelease(int buttons) { return Step{Step::MouseRelease, buttons, 0, {}, Wait::Any, {}}; }

std::vector<Step> click(int x, int y, int buttons) {
    return {mouseMove(x, y), mousePress(buttons), mouseRelease(buttons)};
}

Step idle(unsigned ms) { return Step{Step::Idle, static_cast<int>(ms), 0, {}, Wait::Any, {}}; }

Step check(std::function<void()> fn, Wait expect, std::string label) {
    return Step{Step::Check, 0, 0, std::move(fn), expect, std::move(label)};
}

void start(const Config& config, std::vector<Step> script) {
    session = Session{};
    session.config = config;
    session.script.assign(std::make_move_iterator(script.begin()), std::make_move_iterator(script.end()));
    resetScreen();
    resetConsole();
    resetMouseDriver();
    platform::srand(1);
}

void append(std::vector<Step> steps) {
    for (auto& s : steps) session.script.push_back(std::move(s));
}

void append(Step step) { session.script.push_back(std::move(step)); }

Outcome run(const std::function<void()>& program) {
    try {
        program();
        return {Outcome::Returned, 0, {}};
    } catch (const ScriptEnd&) {
        return {Outcome::ScriptEnded, 0, {}};
    } catch (const ProgramExit& e) {
        return {Outcome::Exited, e.status, {}};
    } catch (const ScriptMismatch& m) {
        return {Outcome::Mismatch, 0, m.message};
    }
}

double nowMs() { return session.nowNs / 1e6; }
const std::vector<Tone>& toneLog() { return session.tones; }
const std::string& consoleOutput() { return session.console; }
int presentCount() { return session.presents; }
bool pointerVisible() { return session.pointer; }
bool displayOpen() { return session.display; }
long pollCount() { return session.polls; }
Wait lastWait() { return session.last; }

unsigned visibleRgb(int x, int y) {
    if (x < 0 || x >= SCREEN_W || y < 0 || y >= SCREEN_H) return 0;
    return egaToRgb(paletteValues[screenPixels[y][x]]);
}

bool writePng(const std::string& path) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(SCREEN_W) * SCREEN_H);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) rgb[static_cast<std::size_t>(y) * SCREEN_W + x] = visibleRgb(x, y);
    return writePngRgb(path, SCREEN_W, SCREEN_H, rgb);
}

}  // namespace platform::headless

namespace platform::host {

using platform::headless::session;

bool openDisplay(std::string& reason) {
    if (!session.config.displayAvailable) {
        reason = "no display available";
        return false;
    }
    session.display = true;
    return true;
}

void closeDisplay() { session.display = false; }
void screenChanged() {}

void presentFrame() {
    ++session.presents;
    session.nowNs += headless::refreshNs;
}

void setPointerVisible(bool visible) { session.pointer = visible; }
bool mousePresent() { return session.config.mousePresent; }

// Only input the script has delivered goes; its later steps arrive as they would have.
void dropTypedKeys() { session.keys.clear(); }
void dropMousePress() { session.mouseLatched = 0; }

int peekKey() {
    session.mouseOnlySinceNs = -1;
    headless::pollTick();
    if (session.keys.empty()) headless::feed(headless::Wait::Poll, false);
    return session.keys.empty() ? -1 : session.keys.front().code;
}

// The script's input arrives at the polls; this only looks at what has come.
int peekKeyNow() {
    session.mouseOnlySinceNs = -1;
    return session.keys.empty() ? -1 : session.keys.front().code;
}

int takeKey() {
    session.mouseOnlySinceNs = -1;
    while (session.keys.empty()) headless::feed(headless::Wait::Key, true);
    int code = session.keys.front().code;
    session.keys.pop_front();
    return code;
}

void readMouse(int& x, int& y, int& buttons) {
    long long start = session.nowNs;
    headless::pollTick();
    headless::feed(headless::Wait::Mouse, false);
    // The same staleness rules as the real host: an old press and keys typed while only the
    // mouse is read do not count.
    if (session.mouseLatched && start - session.latchedAtNs > staleInputNs) session.mouseLatched = 0;
    if (session.mouseOnlySinceNs < 0) session.mouseOnlySinceNs = start;
    if (start - session.mouseOnlySinceNs > staleInputNs) session.keys.clear();
    x = session.mouseX;
    y = session.mouseY;
    buttons = session.mouseHeld | session.mouseLatched;
    session.mouseLatched = 0;
}

void waitMs(unsigned ms) {
    session.last = headless::Wait::Delay;
    // A check that asks for a delay runs at the start of the next one.
    if (!session.script.empty()) {
        headless::Step& s = session.script.front();
        if (s.kind == headless::Step::Check && s.expect == headless::Wait::Delay) {
            session.pollsBeforeDelay = 0;
            headless::runCheck(s, headless::Wait::Delay);
        }
    }
    session.nowNs += static_cast<long long>(ms) * 1'000'000;
}

long wallSeconds() {
    if (session.config.wallClockFrozen) return session.config.startSeconds;
    return session.config.startSeconds + static_cast<long>(session.nowNs / 1'000'000'000);
}

void speaker(unsigned hz) {
    session.tone = hz;
    session.tones.push_back({headless::nowMs(), hz});
}

bool filesWritten() { return session.config.filesKept; }

void workWhileWaiting(bool (*step)()) {
    while (step()) {
    }
}

void consoleWrite(const std::string& utf8) { session.console += utf8; }
bool consoleIsTerminal() { return session.config.stdoutIsTerminal; }
void consoleWaitKey() {}

void exitProgram(int status) {
    if (session.tone != 0) speaker(0);
    session.display = false;
    throw headless::ProgramExit{status};
}

}  // namespace platform::host
