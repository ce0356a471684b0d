// Watches windows of an X display for the launch benchmark
// (scripts/bench-launch.sh), with the wall clock's time of what it sees:
//
//   bench_window_watch mapped TITLE COUNT SECONDS
//     for each of the next COUNT top-level windows named TITLE that are
//     mapped within SECONDS: "MAPPED PAINTED", the nanoseconds since the
//     epoch at which the window was mapped and its first paint reached it
//   bench_window_watch lag TITLE SECONDS STRIP
//     for SECONDS, the bottom STRIP pixels of the shown window named TITLE
//     (a status bar): for each second in which they were drawn, how many
//     milliseconds after the start of the second they were first drawn
//
// The times are taken when the X server's events arrive: the program's own
// clock never enters the figure.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <string>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace {

long long nowNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string windowTitle(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data != nullptr) {
        title.assign(reinterpret_cast<char *>(data), count);
    }
    if (data != nullptr)
        XFree(data);
    return title;
}

// Waits for the next event at most until `deadline`; false when none came.
bool nextEvent(Display *display, long long deadline, XEvent &event)
{
    while (XPending(display) == 0) {
        const long long left = (deadline - nowNanoseconds()) / 1000000;
        if (left <= 0)
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
}

Window shownWindow(Display *display, const std::string &title)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned int index = 0; index < count && found == 0; ++index) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[index], &attributes) && attributes.map_state == IsViewable
            && windowTitle(display, children[index]) == title)
            found = children[index];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

int watchMapped(Display *display, int damageEvent, const std::string &title, int count, long long deadline)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    std::map<Window, long long> mappedAt;
    XEvent event{};
    while (count > 0 && nextEvent(display, deadline, event)) {
        if (event.type == MapNotify && windowTitle(display, event.xmap.window) == title) {
            mappedAt[event.xmap.window] = nowNanoseconds();
            XDamageCreate(display, event.xmap.window, XDamageReportNonEmpty);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            XDamageDestroy(display, damage.damage);
            const auto mapped = mappedAt.find(damage.drawable);
            if (mapped == mappedAt.end())
                continue;
            std::cout << mapped->second << ' ' << nowNanoseconds() << std::endl;
            mappedAt.erase(mapped);
            --count;
        }
    }
    return count == 0 ? 0 : 1;
}

int watchLag(Display *display, int damageEvent, const std::string &title, int strip, long long deadline)
{
    const Window window = shownWindow(display, title);
    if (window == 0) {
        std::cerr << "bench_window_watch: no shown window " << title << '\n';
        return 1;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    long long lastSecond = -1;
    XEvent event{};
    while (nextEvent(display, deadline, event)) {
        if (event.type != damageEvent + XDamageNotify)
            continue;
        const long long now = nowNanoseconds();
        const auto &notify = reinterpret_cast<const XDamageNotifyEvent &>(event);
        if (notify.area.y + notify.area.height <= attributes.height - strip)
            continue;
        const long long second = now / 1000000000LL;
        if (second == lastSecond)
            continue;
        lastSecond = second;
        std::cout << (now % 1000000000LL) / 1000000 << std::endl;
    }
    XDamageDestroy(display, damage);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc != 5 || (mode != "mapped" && mode != "lag")) {
        std::cerr << "usage: bench_window_watch mapped TITLE COUNT SECONDS | lag TITLE SECONDS STRIP\n";
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::cerr << "bench_window_watch: no display with the DAMAGE extension\n";
        return 1;
    }
    const int code = mode == "mapped"
        ? watchMapped(display, damageEvent, argv[2], std::atoi(argv[3]), nowNanoseconds() + std::atoll(argv[4]) * 1000000000LL)
        : watchLag(display, damageEvent, argv[2], std::atoi(argv[4]), nowNanoseconds() + std::atoll(argv[3]) * 1000000000LL);
    XCloseDisplay(display);
    return code;
}
