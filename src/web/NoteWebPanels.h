#pragma once

// The desktop note's two web panels: the banner at its bottom and the strip
// at its top, navigated in that order when made. The note's refresh flag
// starts on: each completed banner page then starts the two-minute reload
// timer. A navigation error of the strip switches the flag off and loads the
// local pages of both panels.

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

    // `bannerHost` is the note's "sPanel1" (466 x 59), `stripHost` its "Panel2" (360 x 30).
    NoteWebPanels(QWidget *bannerHost, QWidget *stripHost, std::filesystem::path programFolder,
                  const WebViewFactory &makeView = WebEngine::makeView);
    ~NoteWebPanels() override;

    bool refreshing() const { return m_refreshing; }

    WebPanel *const banner;  // WebBrowser1
    WebPanel *const strip;   // WebBrowser2
    QTimer *const refreshTimer;  // webTimer: reloads the banner

private:
    void onStripFailed();

    const std::filesystem::path m_programFolder;
    bool m_refreshing{true};
};
