#pragma once

// What the desktop note needs of the window system beyond Qt's own window
// flags: whether see-through windows can be shown, and the X11 hints that put
// a window on the desktop layer.

class QWidget;

namespace platform {

// True when a window's transparent pixels show what lies beneath it. On X11
// that needs a compositing manager, found as the owner of the selection
// _NET_WM_CM_S<screen>; without one a translucent window shows black where it
// is transparent. Other platforms (Wayland, offscreen) always compose.
bool CompositorRunning();

// Marks an unmapped top-level window for the desktop layer: no taskbar or
// pager entry and present on every workspace. Qt adds its own state hints to
// these when it maps the window, so call it before every showing (the
// window manager drops the hints of a hidden window). Does nothing off X11.
void MarkForDesktopLayer(QWidget *window);

}  // namespace platform
