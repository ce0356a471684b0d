#pragma once

// The main window's nine web panels, made once the window has been painted
// so that they never delay it, a kind page's when its page is first opened,
// and released while the window is hidden (in the tray nobody sees them). A navigation error of the top strip
// switches the window's refresh flag off and loads the local pages. The flag
// starts off and nothing switches it on, so the two refresh timers (banner
// and box, two minutes each) stay stopped; they are here for the day it is.

#include <array>
#include <filesystem>

#include <QObject>

#include "web/WebEngine.h"
#include "web/WebPanel.h"
#include "web/WebPanelPlaces.h"

class QTimer;

class MainWindowWebPanels final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindowWebPanels)

public:
    static constexpr int kRefreshInterval = 120000;

    MainWindowWebPanels(QWidget *window, std::filesystem::path programFolder,
                        WebViewFactory makeView = WebEngine::makeView);
    ~MainWindowWebPanels() override;

    // Makes and navigates the panels (a moment after the window shows, or
    // by a test); nothing when they are made.
    void makePanels();
    // The panels go, their refresh timers stop; the refresh flag stays.
    void releasePanels();
    // By the view's name ("allWebBrowser1"), nullptr while it is not made.
    WebPanel *panel(std::string_view viewName) const;
    bool refreshing() const { return m_refreshing; }

    QTimer *const bannerTimer;  // web1Timer: reloads MainWebBrowser1
    QTimer *const boxTimer;     // web5Timer: reloads MainWebBrowser3

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makePanel(std::size_t index, QWidget *host);
    void onTopStripFailed();

    QWidget *const m_window;
    const std::filesystem::path m_programFolder;
    const WebViewFactory m_makeView;
    std::array<WebPanel *, kMainWindowPanels> m_panels{};
    bool m_refreshing{false};
    bool m_localPages{false};  // the top strip failed: local pages in place of the site's
};
