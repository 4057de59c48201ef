// The narrow boundary between the platform's common code and the machine it runs on.
// Each host, in a folder of its own, implements every verb below: sdl/ (a real window, speaker
// emulation, the real clock), headless/ (a virtual clock, scripted input, a tone log) and web/
// (a canvas in a browser, Web Audio, files in IndexedDB).
// No SDL type crosses this header.
#pragma once

#include <cstdint>
#include <string>

namespace platform::host {

// Called by initgraph. Opens the display; on failure returns false with the reason.
bool openDisplay(std::string& reason);
// Called by closegraph: the display goes away (sound keeps working).
void closeDisplay();
// Called by every drawing and palette operation: the picture must reach the display soon.
void screenChanged();
// Called by the console scroll of the farewell: shows the picture now, at the next
// display refresh, so that every step of a scroll is seen.
void presentFrame();
// Called by showMouse/hideMouse: the pointer shows over the picture exactly while true.
void setPointerVisible(bool visible);

// The host keeps at most this many typed keys, as a PC's keyboard buffer does; later keys
// are dropped. A key without a character counts once although it reads as two codes.
constexpr int keyBufferKeys = 15;

// Called by kbhit: a key code if one waits (it stays waiting), else -1. Paces itself.
int peekKey();
// Called by kbpeek, in waits that pace themselves on the mouse: the first key code waiting, or
// -1, at once and unpaced; the program counts as looking for keys, so none goes stale.
int peekKeyNow();
// Called by getch: takes the next key code, waiting for one.
int takeKey();
// Called by flushKeyboard and clearMousePresses: the input that came before this moment and
// was not read yet goes; what comes later is kept.
void dropTypedKeys();
void dropMousePress();
// Called by resetMouse: whether a pointing device answers.
bool mousePresent();
// Called by readMouse: position in screen pixels and the buttons held or pressed since the
// last read, a press only while it is at most staleInputNs old. Paces itself like peekKey.
// Once the program has read only the mouse for staleInputNs, typed keys are dropped: they
// did nothing then and must not act when the keyboard takes over.
void readMouse(int& x, int& y, int& buttons);

// Called by delay: waits at least ms, keeping the display up to date.
void waitMs(unsigned ms);
// Wall-clock seconds for time().
long wallSeconds();
// Called by sound/nosound: the speaker tone in Hz, 0 for silence.
void speaker(unsigned hz);

// Called by dosClose once a written file has replaced the named one: the change must last
// before the program goes on (the page writes its folder to the browser's storage and waits
// for it; on a disk the file is synced already). False when it could not be kept.
bool filesWritten();
// Called by workWhileWaiting: runs step until it returns false, at once or slice by slice in
// the polling waits, beside other work given before (the latest first).
void workWhileWaiting(bool (*step)());

// Console text (already UTF-8) to standard output, and whether that is a terminal.
void consoleWrite(const std::string& utf8);
bool consoleIsTerminal();
// One key from the terminal before graphics starts; returns at once when standard input is
// not a terminal.
void consoleWaitKey();
// Ends the program: sound off, display closed, the terminal as it was.
[[noreturn]] void exitProgram(int status);

}  // namespace platform::host
