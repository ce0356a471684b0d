#pragma once

// One web panel: fills its host panel and clips its web view, which stands a
// few pixels up and left of the host and larger than it, so that the page's
// border and scroll bars are cut off. A blank cover in the host's look hides
// the view until the first top-level document has completed; once gone it
// never comes back. A navigation that gives no result within the time limit
// is stopped and counts as a navigation error. Without a view (no web engine)
// the panel is its cover for good.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QUrl>
#include <QWidget>

#include "lunar/DateText.h"
#include "web/WebView.h"

class QTimer;

using WebViewFactory = std::function<std::unique_ptr<WebView>(QWidget *parent)>;

class WebPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebPanel)

public:
    static constexpr int kLoadTimeLimit = 15000;

    // `viewPlace` is relative to the host; the cover is named `coverName`.
    WebPanel(const QRect &viewPlace, const QString &coverName, const WebViewFactory &makeView, QWidget *host);
    ~WebPanel() override;

    void navigate(const QUrl &address);
    void reload();

    bool covered() const;
    bool hasView() const { return m_view != nullptr; }
    // The address of the last navigation: a local page after a fallback.
    const QUrl &address() const { return m_address; }
    // The local page `fileName` under AD/Ads of `programFolder`, when it
    // exists. Its address tells the page today's lunar date from our own
    // calendar (lunarYear=丙午&lunarDate=冬月初五), which the page shows.
    static std::optional<QUrl> LocalPage(const std::filesystem::path &programFolder, const char *fileName);
    static std::optional<QUrl> LocalPage(const std::filesystem::path &programFolder, const char *fileName,
                                         const tockly::Date &today);

    QWidget *const cover;
    QTimer *const loadTimer;  // the time limit of the running navigation

signals:
    // The top-level document completed (its body margin is 0 by then).
    void completed();
    void navigationFailed();

private:
    void startLoading();
    void onFinished(bool documentComplete);

    std::unique_ptr<WebView> m_view;
    QUrl m_address;
};
