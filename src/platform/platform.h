// The services the game is built on: a 640 x 480 16-colour screen with a live palette,
// stroked and bitmap text, images, the speaker, the clock, the keyboard, the mouse driver,
// the text console, DOS text-mode files and the folder they live in. Names and numbers follow
// the PC libraries the game was written against; everything lives in namespace platform so
// that rand, time and sound never meet the C library's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

using int16 = std::int16_t;

// ---- constants the callers pass ------------------------------------------------------
constexpr int DETECT = 0;
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grNoLoadMem = -5;
constexpr int grInvalidDriver = -6;

constexpr int SOLID_LINE = 0, DOTTED_LINE = 1;
constexpr int NORM_WIDTH = 1, THICK_WIDTH = 3;
constexpr int SOLID_FILL = 1;

constexpr int DEFAULT_FONT = 0, TRIPLEX_FONT = 1, SMALL_FONT = 2, SANS_SERIF_FONT = 3;
constexpr int HORIZ_DIR = 0;
constexpr int LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2;
constexpr int BOTTOM_TEXT = 0, TOP_TEXT = 2;

constexpr int COPY_PUT = 0, XOR_PUT = 1;

constexpr int SCREEN_W = 640, SCREEN_H = 480;

// The display driver and the stroked fonts linked into the program, for the register calls.
extern const unsigned char EGAVGA_driver[];
extern const unsigned char triplex_font[];
extern const unsigned char small_font[];
extern const unsigned char sansserif_font[];

// ---- graphics start and end ----------------------------------------------------------
// Make a linked-in driver or font known; returns its number (>= 0) or a negative code.
int registerbgidriver(const void* driver);
int registerbgifont(const void* font);
// Opens the display at 640 x 480 x 16; the outcome is read with graphresult().
void initgraph(int* driver, int* mode, const char* path);
// The result of the last initgraph or register call (0 = success); reading it resets it.
int graphresult();
// A text for a graphresult code; for a failed initgraph it carries the host's reason.
const char* grapherrormsg(int code);
// Back to the text console; the window closes.
void closegraph();

// ---- palette and screen --------------------------------------------------------------
// One palette entry takes a 6-bit EGA value (only the low six bits count); shows at once.
void setpalette(int index, int value);
// Entry 0 takes the value entry c holds now.
void setbkcolor(int c);
// The 16 entries as setpalette left them, for a screen that gives the palette back.
struct palettetype {
    unsigned char size;
    signed char colors[16];
};
void getpalette(palettetype* palette);
// Fills the screen with index 0 and moves the current position to (0,0).
void cleardevice();
int getpixel(int x, int y);
void putpixel(int x, int y, int color);

// ---- drawing state and primitives (all clipped at the screen edge) --------------------
void setcolor(int c);
int getcolor();
void setfillstyle(int pattern, int color);
// The drawing state read back, as a screen that gives it back afterwards needs it.
struct fillsettingstype {
    int pattern, color;
};
void getfillsettings(fillsettingstype* fill);
struct linesettingstype {
    int linestyle;
    unsigned upattern;
    int thickness;
};
void getlinesettings(linesettingstype* lines);
// The current position.
int getx();
int gety();
// (SOLID_LINE, 0, NORM_WIDTH) or (DOTTED_LINE, any, THICK_WIDTH): 3 wide, pattern 0xCCCC.
void setlinestyle(int style, unsigned pattern, int thickness);
void line(int x1, int y1, int x2, int y2);
void moveto(int x, int y);
void lineto(int x, int y);
void bar(int left, int top, int right, int bottom);
void circle(int x, int y, int r);
void fillellipse(int x, int y, int rx, int ry);
// Pie slice, angles in degrees counter-clockwise from 3 o'clock.
void sector(int x, int y, int startAngle, int endAngle, int rx, int ry);
// Fills from the seed through 4-connected pixels that are not of the border colour.
void floodfill(int x, int y, int border);

// ---- text ----------------------------------------------------------------------------
void settextstyle(int font, int direction, int size);
void settextjustify(int horiz, int vert);
struct textsettingstype {
    int font, direction, charsize, horiz, vert;
};
void gettextsettings(textsettingstype* settings);
// Text in the current colour; bytes are code page 437.
void outtextxy(int x, int y, const char* s);
// UTF-8 text (a report's) in code page 437 for outtextxy: a dash becomes '-', a character the
// code page lacks '?'.
std::string cp437Text(const char* utf8);
int textwidth(const char* s);
int textheight(const char* text);

// ---- images --------------------------------------------------------------------------
// Bytes needed to hold the rectangle (corners inclusive) for getimage.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* buffer);
void putimage(int left, int top, const void* buffer, int op);

// ---- speaker, clock, randomness --------------------------------------------------------
void sound(unsigned hz);
void nosound();
// Waits at least ms milliseconds; the picture is kept up to date meanwhile.
void delay(unsigned ms);
// Work that may be done in slices while the program waits for input: step does one slice and
// returns false when the work is done. A host with threads to spare, or none to wait with, does
// it all at once; the page, with one thread, runs a slice where a poll would sleep, so that no
// key waits for the whole. Several pieces of work (the best hold's, the statistics') are kept,
// each step function once: the latest one's slices run first, then the others'.
void workWhileWaiting(bool (*step)());
// Seconds since the epoch (the headless host's virtual clock there); also stored via t.
long time(long* t);
// Our own generator: 0..32767, the same sequence for a seed on every machine.
void srand(unsigned seed);
int rand();

// ---- keyboard ------------------------------------------------------------------------
// Non-zero when a key waits; never blocks.
int kbhit();
// The first key code waiting, or -1, without pacing: for a wait that polls the mouse and also
// takes keys. Keys stay waiting while something looks for them, so the caller reads or drops them.
int kbpeek();
// Waits for one key and returns its code without echo; a key without a character gives 0,
// then its PC scan code on the next call.
int getch();
// Drops the keys typed and not yet read, as the BIOS's keyboard flush does.
void flushKeyboard();

// ---- mouse driver ----------------------------------------------------------------------
// Reset: the number of buttons when a mouse answers, else 0; the cursor counter becomes -1.
int16 resetMouse();
// Raise the cursor counter unless it is 0 already; the pointer shows while it is 0.
void showMouse();
// Lower the cursor counter; the pointer goes.
void hideMouse();
// Position in screen pixels and the button mask (bit 0 left, 1 right, 2 middle). A press
// that came and went since the last read still shows once.
void readMouse(int16* x, int16* y, int16* buttons);
// The driver's cursor counter (0 = pointer visible).
int mouseCursorCounter();
// Forgets a press that no readMouse has shown yet, as the driver's press count cleared.
void clearMousePresses();

// ---- text console ----------------------------------------------------------------------
// Column and row from 1. Before graphics and after closegraph only a terminal is moved.
void gotoxy(int column, int row);
void clrscr();
// Formatted output to standard output (CP437 in the format and arguments); while graphics
// is up a newline moves the text cursor of the graphics screen and scrolls it at the bottom.
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Ends the program with an exit status (sound off, display closed).
[[noreturn]] void exitProgram(int status);

// ---- DOS text-mode files ---------------------------------------------------------------
struct DosFile;
// Only a plain regular file in the current directory is opened; mode "r", "rt", "w" or "wt".
// A write goes to a temporary file beside the named one, which stays as it was until the
// close replaces it whole; opening for writing is the test that the replacement can be made.
DosFile* dosOpen(const char* name, const char* mode);
// Reads up to n - 1 bytes, stopping after a line feed; CR dropped, byte 26 ends the file.
char* dosGets(char* buffer, int n, DosFile* file);
// Formatted write; each line feed goes out as CR LF. Negative when the write failed, which
// also makes the close keep the old file.
int dosPrintf(DosFile* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Closes; a written file is flushed, synced and put in place of the named one. 0 on success;
// otherwise what was written is dropped and the named file is unchanged.
int dosClose(DosFile* file);

// ---- the folder of the game's files ----------------------------------------------------
// Called by main before graphics start: makes the folder of POKER.HLP and POKER.DAT the
// current directory. The current one stays when it holds either file, as in DOS; otherwise
// it is the player's data folder, $XDG_DATA_HOME/kultakuningas (~/.local/share/kultakuningas),
// made on the first start with the installed POKER.HLP copied into it. When that folder
// cannot be made or entered, one line on standard error says so and the current one stays.
void enterDataFolder();

}  // namespace platform
