#include "webengine/EngineWebView.h"

#include <QWebEngineLoadingInfo>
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
    // Only the top-level document reports here; a stop of our own is no result.
    QObject::connect(page, &QWebEnginePage::loadingChanged, m_view, [this, page](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
            page->runJavaScript(QString::fromLatin1(kNoBodyMargin));
            if (finished)
                finished(true);
        } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && finished) {
            finished(false);
        }
    });
}

EngineWebView::~EngineWebView()
{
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
