#pragma once

// A QWebEngineView with a silent page: the web view of the panels when the
// program is built with the web engine.

#include <QObject>
#include <QPointer>

#include "web/WebView.h"

class QWebEngineView;

class EngineWebView final : public WebView {
public:
    explicit EngineWebView(QWidget *parent);
    ~EngineWebView() override;

    QWidget *widget() override;
    void navigate(const QUrl &address) override;
    void reload() override;
    void stop() override;

private:
    QPointer<QWebEngineView> m_view;
    // Deleted first when the view goes: a script's answer that comes later reports nothing.
    QObject *const m_alive{new QObject};
};
