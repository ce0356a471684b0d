#include "web/WebEngine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEngineProfile>

#include "web/EngineWebView.h"

namespace WebEngine {

void prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The panels are drawn like any other widget. With the OpenGL scene graph
    // a window holding a view is composed through OpenGL on every repaint,
    // the status bar's clock once a second included: several milliseconds of
    // a core each second on a software renderer, and more memory.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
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
