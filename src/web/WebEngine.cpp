#include "web/WebEngine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QWebEngineProfile>

#include "web/EngineWebView.h"

namespace WebEngine {

void prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Thirteen small panels: one renderer process serves them all (each
    // view would otherwise get its own, about 1 GB resident in all).
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --process-per-site --renderer-process-limit=1";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

std::unique_ptr<WebView> makeView(QWidget *parent)
{
    return std::make_unique<EngineWebView>(parent);
}

}  // namespace WebEngine
