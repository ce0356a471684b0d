#include "webengine/SilentWebPage.h"

#include <QWebEngineSettings>

SilentWebPage::SilentWebPage(QObject *parent)
    : QWebEnginePage(parent)
{
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
}

SilentWebPage::~SilentWebPage() = default;

void SilentWebPage::javaScriptAlert(const QUrl &, const QString &) {}

bool SilentWebPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return false;
}

bool SilentWebPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

void SilentWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) {}

QWebEnginePage *SilentWebPage::createWindow(WebWindowType)
{
    return nullptr;
}
