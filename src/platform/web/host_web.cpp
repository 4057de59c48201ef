// The web host's process: the waits and their pacing through ASYNCIFY (the program keeps its
// blocking loop and the browser runs while it sleeps), the clock, the console on the page and
// the end of the program. The canvas is web_display.cpp, input web_input.cpp, sound
// web_audio.cpp; the page's script is the JavaScript half of each.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <ctime>

#include "platform/host.h"
#include "platform/inputqueue.h"
#include "platform/pacing.h"
#include "platform/web/web_host.h"

namespace platform {
namespace {

using webhost::msNs;
using webhost::Ns;
using webhost::Sleep;

Ns nextPollNs = 0;
// The program's clock: the page's, or ahead of it by the short delays not yet slept (sleepUntil).
Ns programNs = 0;
// How far the program's clock runs ahead before the page sleeps: about a frame, so that the
// page wakes about once a frame through a run of short steps, as the window's picture does.
constexpr Ns leadNs = 16 * msNs;
// A timer that ends late leaves the program's clock behind the page's by this much at most, so
// that the steps after it keep their lengths; a wait for input brings it up to the page's.
constexpr Ns maxLagNs = 4 * msNs;
// The browser's frames as seen: when the last one came, and their period.
Ns lastFrameNs = 0;
Ns framePeriodNs = 16'666'667;
// A poll reads the page's clock only every few polls and after every sleep: between two sleeps
// a burst of polls takes microseconds, and each performance.now() costs more than a poll.
constexpr int pollsPerClockRead = 16;
int pollsUntilClockRead = 0;
webhost::Ns pollClockNs = 0;
// Work for the polling waits (workWhileWaiting), each step function once, the newest first:
// the best hold's count, begun in hold selection, goes before the statistics' longer one.
constexpr int maxWork = 4;
bool (*workSteps[maxWork])() = {};
int workCount = 0;

// The work of this step function leaves the list, if it is there.
void dropWork(bool (*step)()) {
    bool (**end)() = std::remove(workSteps, workSteps + workCount, step);
    workCount = static_cast<int>(end - workSteps);
}

// One slice of the first work; false when there was none.
bool workSlice() {
    if (workCount == 0) return false;
    bool (*step)() = workSteps[0];
    if (!step()) dropWork(step);
    return true;
}

// The sleep itself, in the page's script: a timer, ended early by input unless kind is 0 (a delay).
// While the page is hidden it does not end, so that a hidden game costs nothing.
EM_ASYNC_JS(int, pageSleep, (double ms, int kind), { return await KK.sleep(ms, kind); });
EM_JS(void, pageConsole, (const char* text, int length), { KK.console.write(UTF8ToString(text, length)); });
EM_JS(void, pageEnd, (int status), { KK.end(status); });
EM_ASYNC_JS(int, pageKeepFiles, (), { return await KK.files.save(); });

// The first frame, as the browser's frames have come, at or after t (the page's clock).
Ns nextFrameNs(Ns t) {
    if (lastFrameNs == 0 || t <= lastFrameNs) return t;
    Ns periods = (t - lastFrameNs + framePeriodNs - 1) / framePeriodNs;
    return lastFrameNs + periods * framePeriodNs;
}

// A delay until the deadline; input does not end it. The program's clock moves on at once, and
// the page sleeps only once that clock is leadNs ahead of its own, so short steps keep their
// lengths in the tones' stamps without a busy wait. A step that drew waits for the frame that
// falls within it, so that each step the window would show gets a frame of its own.
void sleepUntil(Ns deadline) {
    Ns start = webhost::nowNs();
    if (deadline <= start) return;
    programNs = deadline;
    webhost::stepEnds();
    // The frame's wait ends by the deadline all the same, so a late frame stretches no step.
    Ns bound = deadline + maxLagNs - webhost::pageNs();
    if (webhost::pictureBehind() && nextFrameNs(start) < deadline && bound > 0)
        webhost::sleep(static_cast<double>(bound) / msNs, Sleep::Frame);
    for (Ns lead = programNs - webhost::pageNs(); lead >= leadNs; lead = programNs - webhost::pageNs())
        webhost::sleep(static_cast<double>(lead) / msNs, Sleep::Delay);
}

}  // namespace

namespace webhost {

Ns pageNs() { return static_cast<Ns>(emscripten_get_now() * msNs); }

Ns nowNs() {
    programNs = std::max(programNs, pageNs() - maxLagNs);
    return programNs;
}

// The period follows the gaps between frames that came one after the other.
void frameShown() {
    Ns now = pageNs();
    Ns gap = now - lastFrameNs;
    if (gap > 4 * msNs && gap < framePeriodNs * 3 / 2) framePeriodNs += (gap - framePeriodNs) / 8;
    lastFrameNs = now;
}

// The clock as a poll reads it (see pollsPerClockRead).
Ns pollNow() {
    if (--pollsUntilClockRead < 0) {
        pollClockNs = nowNs();
        pollsUntilClockRead = pollsPerClockRead - 1;
    }
    return pollClockNs;
}

bool sleep(double ms, Sleep kind) {
    stepEnds();
    pollsUntilClockRead = 0;  // time passes, and input may come
    // A wait for a key (the title screen's menu) has time for the waits' work too, a slice at a
    // time with the browser's events in between; the caller looks for its key again after each.
    bool inputCame = kind == Sleep::Key && ms < 0 && workSlice()
                         ? pageSleep(0, static_cast<int>(Sleep::Busy)) != 0
                         : pageSleep(ms, static_cast<int>(kind)) != 0;
    if (kind != Sleep::Delay && kind != Sleep::Frame) programNs = std::max(programNs, pageNs());
    return inputCame;
}

// Most polls return at once and touch nothing; one that finds itself pollSleepNs ahead of its
// schedule sleeps until then, or until input comes.
void pacePoll(Sleep kind) {
    Ns now = pollNow();
    if (now - nextPollNs > pollBehindNs) nextPollNs = now;  // back after other work
    nextPollNs += pollPeriodNs;
    if (nextPollNs - now < pollSleepNs) return;
    inputqueue::Mark before = inputqueue::mark();
    while (!inputqueue::since(before)) {
        now = nowNs();
        if (now >= nextPollNs) return;
        if (workSlice()) {
            sleep(0, Sleep::Busy);  // the browser's events (input) come in between the steps
            continue;
        }
        sleep(static_cast<double>(nextPollNs - now) / msNs, kind);
    }
    nextPollNs = nowNs();  // the wait ends now: its schedule starts again from here
}

}  // namespace webhost

namespace host {

bool openDisplay(std::string& reason) { return webhost::openCanvas(reason); }
void closeDisplay() { webhost::closeCanvas(); }
void screenChanged() { webhost::pictureChanged(); }

// Each step of the farewell's scroll gets a frame of its own: the sleep ends once the next
// animation frame has shown it.
void presentFrame() {
    if (webhost::canvasOpen()) webhost::sleep(-1, Sleep::Frame);
}

void setPointerVisible(bool visible) { webhost::showPointer(visible); }

// The page has one thread: the work goes on slice by slice in the polling waits (pacePoll). A
// step function already listed moves to the front; when the list is full the oldest work goes.
void workWhileWaiting(bool (*step)()) {
    dropWork(step);
    if (workCount == maxWork) --workCount;
    std::copy_backward(workSteps, workSteps + workCount, workSteps + workCount + 1);
    workSteps[0] = step;
    ++workCount;
}

void waitMs(unsigned ms) { sleepUntil(webhost::nowNs() + static_cast<Ns>(ms) * msNs); }

// The deals are seeded with this: Date.now(), so that a fixed clock of the page fixes them.
long wallSeconds() { return static_cast<long>(emscripten_date_now() / 1000); }

void speaker(unsigned hz) { webhost::speaker(static_cast<double>(webhost::nowNs()) / 1e9, hz); }

// A save is in IndexedDB before the game goes on: a tab closed later keeps it.
bool filesWritten() { return pageKeepFiles() != 0; }

void consoleWrite(const std::string& utf8) { pageConsole(utf8.data(), static_cast<int>(utf8.size())); }

// The page's console understands the cursor moves of a terminal.
bool consoleIsTerminal() { return true; }

void consoleWaitKey() {
    while (!webhost::sleep(-1, Sleep::Key)) {
    }
}

// The page shows its console and a link that starts the game again; the program sleeps for
// good, since a program that returns from main would leave the browser a stopped runtime.
void exitProgram(int status) {
    webhost::stopSound();
    webhost::closeCanvas();
    pageEnd(status);
    while (true) webhost::sleep(-1, Sleep::Delay);
}

}  // namespace host
}  // namespace platform
