#pragma once

// What a web panel needs of a web view: navigate, reload, stop, and word when
// the top-level document of the last navigation has loaded or failed (frames
// inside it do not count). The view keeps silent (no script dialogs, no
// error pages of its own) and sets the body margin of each loaded document,
// its frames' included, to 0 itself before it reports the load. Tests put a
// fake behind it.

#include <functional>

class QUrl;
class QWidget;

class WebView {
public:
    WebView() = default;
    virtual ~WebView() = default;
    WebView(const WebView &) = delete;
    WebView &operator=(const WebView &) = delete;

    virtual QWidget *widget() = 0;
    virtual void navigate(const QUrl &address) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;

    // True: the document completed; false: the navigation failed.
    std::function<void(bool completed)> finished;
};
