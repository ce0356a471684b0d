// Asks a window to close as its close button does, by the window manager's
// WM_DELETE_WINDOW message, so that a benchmark without a window manager can
// send the program to the tray. Usage: bench_close_window WINDOW_ID
#include <cstdlib>
#include <iostream>

#include <X11/Xlib.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: bench_close_window WINDOW_ID\n";
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "bench_close_window: cannot open the display\n";
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return sent != 0 ? 0 : 1;
}
