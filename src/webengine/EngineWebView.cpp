#include "webengine/EngineWebView.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "webengine/SilentWebPage.h"

namespace {

constexpr const char *kNoBodyMargin = "if (document.body) document.body.style.margin = '0px';";

}  // namespace

EngineWebView::EngineWebView(QWidget *parent)
    : m_view(new QWebEngineView(parent))
{
    auto *page = new SilentWebPage(m_view);
    m_view->setPage(page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // Every document, each frame's included, loses its body margin once parsed.
    QWebEngineScript noMargin;
    noMargin.setName(QStringLiteral("noBodyMargin"));
    noMargin.setSourceCode(QString::fromLatin1(kNoBodyMargin));
    noMargin.setInjectionPoint(QWebEngineScript::DocumentReady);
    noMargin.setRunsOnSubFrames(true);
    noMargin.setWorldId(QWebEngineScript::ApplicationWorld);
    page->scripts().insert(noMargin);
    // Only the top-level document reports here; a stop of our own is no result.
    QObject::connect(page, &QWebEnginePage::loadingChanged, m_view, [this, page](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
            // Once more for a body the page's scripts made late; the load counts
            // (and the panel's cover lifts) only when it has run, so the page
            // never shows with its margin.
            page->runJavaScript(QString::fromLatin1(kNoBodyMargin), QWebEngineScript::ApplicationWorld,
                                [this, alive = QPointer<QObject>(m_alive)](const QVariant &) {
                                    if (alive && finished)
                                        finished(true);
                                });
        } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && finished) {
            finished(false);
        }
    });
}

EngineWebView::~EngineWebView()
{
    delete m_alive;
    delete m_view;
}

QWidget *EngineWebView::widget()
{
    return m_view;
}

void EngineWebView::navigate(const QUrl &address)
{
    m_view->load(address);
}

void EngineWebView::reload()
{
    m_view->reload();
}

void EngineWebView::stop()
{
    m_view->stop();
}
