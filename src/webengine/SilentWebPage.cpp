/*
 * Applies each panel page's settings and builds, on first use, the one profile all pages share;
 * the overrides answer every script dialog silently.
 */
#include "webengine/SilentWebPage.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

SilentWebPage::SilentWebPage(QObject *parent)
    : QWebEnginePage(PanelProfile(), parent)
{
    // A failed load leaves the view blank rather than showing the engine's error page.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Pages can neither open windows from script nor start sound or video unprompted.
    settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
}

SilentWebPage::~SilentWebPage() = default;

QWebEngineProfile *SilentWebPage::PanelProfile()
{
    // A function-local static: built once on the first call, which needs the application object to
    // exist already.
    static QWebEngineProfile *const profile = [] {
        // No storage name: off the record.
        auto *made = new QWebEngineProfile(QCoreApplication::instance());
        made->setHttpCacheType(QWebEngineProfile::NoCache);
        made->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        made->setSpellCheckEnabled(false);
        return made;
    }();
    return profile;
}

void SilentWebPage::javaScriptAlert(const QUrl &, const QString &) {}

bool SilentWebPage::javaScriptConfirm(const QUrl &, const QString &)
{
    // Script sees its confirm() as cancelled.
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
