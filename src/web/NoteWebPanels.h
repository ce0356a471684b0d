#pragma once

// The desktop note's two web panels: the banner at its bottom and the strip
// at its top, navigated in that order when made, a moment after each showing
// of the note; a closed note ("关闭显示") holds none. The note's refresh flag
// starts on: each completed banner page then starts the two-minute reload
// timer. A navigation error of the strip switches the flag off, for the
// whole run, and loads the local pages of both panels.

#include <filesystem>

#include <QObject>

#include "web/WebEngine.h"
#include "web/WebPanel.h"

class QTimer;

class NoteWebPanels final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoteWebPanels)

public:
    static constexpr int kRefreshInterval = 120000;
    // The note shows before the main window's panels load the web engine.
    static constexpr int kAfterShowing = 1000;

    // `bannerHost` is the note's "sPanel1" (466 x 59), `stripHost` its "Panel2" (360 x 30).
    NoteWebPanels(QWidget *bannerHost, QWidget *stripHost, std::filesystem::path programFolder,
                  WebViewFactory makeView = WebEngine::makeView);
    ~NoteWebPanels() override;

    // Makes and navigates the two panels (a moment after the note shows, or
    // by a test); nothing when they are made.
    void makePanels();
    // The panels go, the refresh timer stops; the refresh flag stays.
    void releasePanels();

    bool refreshing() const { return m_refreshing; }

    // nullptr while there are none.
    WebPanel *banner() const { return m_banner; }  // WebBrowser1
    WebPanel *strip() const { return m_strip; }    // WebBrowser2
    QTimer *const refreshTimer;  // webTimer: reloads the banner

private:
    void onStripFailed();

    QWidget *const m_bannerHost;
    QWidget *const m_stripHost;
    const std::filesystem::path m_programFolder;
    const WebViewFactory m_makeView;
    WebPanel *m_banner{nullptr};
    WebPanel *m_strip{nullptr};
    bool m_refreshing{true};
};
