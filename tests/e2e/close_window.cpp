// close_window.cpp -- clicks a window's close box the way a window manager does: WM_DELETE_WINDOW
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Sends one WM_DELETE_WINDOW client message straight to the window whose ID, decimal or 0x hex, is
// given, leaving it to the owning program to close. Exits with 2 on wrong usage, 1 without a
// display or a send.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window WINDOW-ID\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 1;
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = Window(std::strtoul(argv[1], nullptr, 0));
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(x, e.xclient.window, False, NoEventMask, &e);
    XCloseDisplay(x);
    return sent ? 0 : 1;
}
