// Reads the X screen back for tests: colours at root-window points, or a PNG of the whole root.
//   xprobe pixel X Y [X Y ...]   one "RRGGBB" line per point
//   xprobe png FILE              a screenshot of the root window
//   xprobe close WINDOW          the window manager's close request, as the close button sends
//   xprobe row X Y WIDTH         one "RRGGBB" line per pixel of a row of the root window
//   xprobe minsize WINDOW        the window's smallest size as it asks the window manager: "W H"
//   xprobe bindkey KEYSYM        binds the keysym to a spare keycode and prints the keycode
//   xprobe compare WINDOW FILE   the window against a whole redraw of the picture in FILE (as
//                                the game writes it for KK_PICTURE_FILE): "same", or how many
//                                pixels differ and where the first is, with status 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/png.h"
#include "platform/picturedump.h"
#include "platform/scaler.h"
#include "platform/screen.h"

namespace {

// The position of the lowest set bit of a channel mask, and the channel's width in bits.
void maskShape(unsigned long mask, int& shift, int& bits) {
    shift = 0;
    bits = 0;
    if (mask == 0) return;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
}

// One channel of a pixel scaled to 0..255.
unsigned channel(unsigned long pixel, unsigned long mask) {
    int shift, bits;
    maskShape(mask, shift, bits);
    if (bits == 0) return 0;
    unsigned long v = (pixel & mask) >> shift;
    unsigned long max = (1ul << bits) - 1;
    return static_cast<unsigned>((v * 255 + max / 2) / max);
}

// 0xRRGGBB of one image pixel in a TrueColor image.
std::uint32_t rgbAt(XImage* image, int x, int y) {
    unsigned long p = XGetPixel(image, x, y);
    return channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
           channel(p, image->blue_mask);
}

int probePixels(Display* dpy, Window root, int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: xprobe pixel X Y [X Y ...]\n");
        return 2;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
        XImage* image = XGetImage(dpy, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            std::fprintf(stderr, "xprobe: cannot read (%d, %d)\n", x, y);
            return 1;
        }
        std::printf("%06X\n", rgbAt(image, 0, 0));
        XDestroyImage(image);
    }
    return 0;
}

int screenshot(Display* dpy, Window root, const char* path) {
    XWindowAttributes attributes;
    XGetWindowAttributes(dpy, root, &attributes);
    int w = attributes.width, h = attributes.height;
    XImage* image = XGetImage(dpy, root, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "xprobe: cannot read the root window\n");
        return 1;
    }
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgb[static_cast<std::size_t>(y) * w + x] = rgbAt(image, x, y);
    XDestroyImage(image);
    if (!platform::writePngRgb(path, w, h, rgb)) {
        std::fprintf(stderr, "xprobe: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int probeRow(Display* dpy, Window root, const char* x, const char* y, const char* width) {
    int w = std::atoi(width);
    XImage* image =
        w > 0 ? XGetImage(dpy, root, std::atoi(x), std::atoi(y), w, 1, AllPlanes, ZPixmap) : nullptr;
    if (!image) {
        std::fprintf(stderr, "xprobe: cannot read the row at (%s, %s)\n", x, y);
        return 1;
    }
    for (int i = 0; i < w; ++i) std::printf("%06X\n", rgbAt(image, i, 0));
    XDestroyImage(image);
    return 0;
}

int minimumSize(Display* dpy, const char* id) {
    XSizeHints hints{};
    long supplied = 0;
    Window window = static_cast<Window>(std::strtoul(id, nullptr, 0));
    if (!XGetWMNormalHints(dpy, window, &hints, &supplied) || !(hints.flags & PMinSize)) {
        std::printf("0 0\n");
        return 0;
    }
    std::printf("%d %d\n", hints.min_width, hints.min_height);
    return 0;
}

// Sends WM_DELETE_WINDOW to the window, as a window manager does for its close button.
int closeWindow(Display* dpy, const char* id) {
    Window window = static_cast<Window>(std::strtoul(id, nullptr, 0));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(dpy, window, False, NoEventMask, &event)) {
        std::fprintf(stderr, "xprobe: cannot send the close request to %s\n", id);
        return 1;
    }
    XSync(dpy, False);
    return 0;
}

// Typing a keysym the keymap lacks makes xdotool remap a key just for that press, and a program
// that reads the event after the mapping is restored sees nothing. A lasting binding, as a
// national layout has, takes that race away.
int bindKey(Display* dpy, const char* name) {
    KeySym sym = XStringToKeysym(name);
    if (sym == NoSymbol) {
        std::fprintf(stderr, "xprobe: no keysym named %s\n", name);
        return 2;
    }
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(dpy, &low, &high);
    KeySym* map = XGetKeyboardMapping(dpy, static_cast<KeyCode>(low), high - low + 1, &perCode);
    int spare = 0;
    for (int code = high; code >= low && !spare; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i) empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        if (empty) spare = code;
    }
    XFree(map);
    if (!spare) {
        std::fprintf(stderr, "xprobe: no spare keycode for %s\n", name);
        return 1;
    }
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(dpy, spare, 2, syms, 1);
    XSync(dpy, False);
    std::printf("%d\n", spare);
    return 0;
}

// The window's pixels against the picture scaled whole to the window's size.
int comparePicture(Display* dpy, const char* id, const char* path) {
    platform::picturedump::Picture picture;
    if (!platform::picturedump::read(path, picture)) {
        std::fprintf(stderr, "xprobe: no picture in %s\n", path);
        return 2;
    }
    Window window = static_cast<Window>(std::strtoul(id, nullptr, 0));
    XWindowAttributes a;
    XImage* image = XGetWindowAttributes(dpy, window, &a)
                        ? XGetImage(dpy, window, 0, 0, a.width, a.height, AllPlanes, ZPixmap)
                        : nullptr;
    if (!image) {
        std::fprintf(stderr, "xprobe: cannot read window %s\n", id);
        return 2;
    }
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = platform::egaToRgb(picture.palette[i]);
    const platform::scaler::Layout layout = platform::scaler::layoutFor(a.width, a.height);
    std::vector<std::uint32_t> want(static_cast<std::size_t>(a.width) * a.height);
    platform::scaler::drawWindow(layout, reinterpret_cast<const std::uint8_t(*)[640]>(picture.pixels.data()),
                                 colours, 0, {want.data(), a.width});
    long differ = 0;
    int fx = -1, fy = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((want[static_cast<std::size_t>(y) * a.width + x] & 0xFFFFFF) != rgbAt(image, x, y) &&
                differ++ == 0)
                fx = x, fy = y;
    if (differ == 0) std::printf("same\n");
    else
        std::printf("%ld of %dx%d pixels differ, the first at (%d, %d): %06X, a whole redraw %06X\n", differ,
                    a.width, a.height, fx, fy, rgbAt(image, fx, fy),
                    want[static_cast<std::size_t>(fy) * a.width + fx] & 0xFFFFFF);
    XDestroyImage(image);
    return differ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string verb = argc > 1 ? argv[1] : "";
    bool oneArgument =
        (verb == "png" || verb == "close" || verb == "minsize" || verb == "bindkey") && argc == 3;
    bool twoArguments = verb == "compare" && argc == 4;
    if (verb != "pixel" && !oneArgument && !twoArguments && !(verb == "row" && argc == 5)) {
        std::fprintf(stderr,
                     "usage: xprobe pixel X Y [X Y ...] | png FILE | close WINDOW | row X Y WIDTH"
                     " | minsize WINDOW | bindkey KEYSYM | compare WINDOW FILE\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xprobe: cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    Window root = DefaultRootWindow(dpy);
    int status = verb == "pixel"     ? probePixels(dpy, root, argc, argv)
                 : verb == "png"     ? screenshot(dpy, root, argv[2])
                 : verb == "row"     ? probeRow(dpy, root, argv[2], argv[3], argv[4])
                 : verb == "minsize" ? minimumSize(dpy, argv[2])
                 : verb == "bindkey" ? bindKey(dpy, argv[2])
                 : verb == "compare" ? comparePicture(dpy, argv[2], argv[3])
                                     : closeWindow(dpy, argv[2]);
    XCloseDisplay(dpy);
    return status;
}
