#pragma once

// The web engine module (tockly_webengine.so beside the executable): the web
// view of the panels over Qt WebEngine. The program loads it when the first
// panel is made, after the windows are up: the engine's libraries, the
// largest of the program, are not loaded before the main window shows.

class QWidget;
class WebView;

extern "C" {
// A new web view inside `parent`; the caller owns it.
WebView *tockly_web_view(QWidget *parent);
}
