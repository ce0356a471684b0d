#include "platform/DesktopLayer.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace platform {

namespace {

xcb_connection_t *X11Connection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The screen number of the display name ":0.1" is 1; without one it is 0.
int DefaultScreenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.indexOf('.', colon + 1);
    return colon >= 0 && dot > colon ? display.mid(dot + 1).toInt() : 0;
}

xcb_atom_t Atom(xcb_connection_t *connection, const std::string &name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply{
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
                              nullptr),
        &std::free};
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

bool CompositorRunning()
{
    xcb_connection_t *connection = X11Connection();
    if (connection == nullptr)
        return true;
    const xcb_atom_t selection = Atom(connection, "_NET_WM_CM_S" + std::to_string(DefaultScreenNumber()));
    if (selection == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner{
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free};
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void MarkForDesktopLayer(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (connection == nullptr)
        return;
    // Kept below other windows by Qt::WindowStaysOnBottomHint (_NET_WM_STATE_BELOW).
    // The desktop window type would put it lower still, but many window
    // managers then never give it the keyboard, and the note takes typing.
    const std::array<xcb_atom_t, 3> states{
        Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),  // no taskbar button
        Atom(connection, "_NET_WM_STATE_SKIP_PAGER"),    // not in the workspace switcher
        Atom(connection, "_NET_WM_STATE_STICKY"),        // on every workspace, as the desktop is
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, states.size(), states.data());
    xcb_flush(connection);
}

}  // namespace platform
