#include "web/WebEngine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "platform/ProgramModule.h"
#include "platform/UserEnvironment.h"
#include "webengine/WebEngineModule.h"
#include "web/WebView.h"

// QtGui's setter of the shared context (QOpenGLContext::globalShareContext
// reads it), which QGuiApplication calls for Qt::AA_ShareOpenGLContexts.
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace WebEngine {

namespace {

// Off when the program was built without the web engine.
constexpr bool kEngineBuilt = TOCKLY_WEB_ENGINE != 0;

using ViewMaker = decltype(&tockly_web_view);

// Qt's choice of the OpenGL of X11 windows; "none" loads no OpenGL.
constexpr const char *kGLIntegration = "QT_XCB_GL_INTEGRATION";

// The OpenGL context that every other one shares with, which the engine reads
// when it starts. Asked for before the application object is made
// (Qt::AA_ShareOpenGLContexts), it would load the OpenGL libraries before the
// first window shows; made here, it comes with the first panel.
void ShareOpenGLContext()
{
    if (QOpenGLContext::globalShareContext() != nullptr)
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Without OpenGL (as prepare() sets it on X11) the context stays invalid,
    // and the panels are drawn without it; the engine needs it made all the same.
    context->create();
    qt_gl_set_global_share_context(context);
}

ViewMaker LoadViewMaker()
{
    static const ViewMaker maker = [] {
        ShareOpenGLContext();
        QLibrary *module = platform::LoadProgramModule("tockly_webengine.so");
        return module != nullptr ? platform::ModuleEntry<ViewMaker>(*module, "tockly_web_view") : nullptr;
    }();
    return maker;
}

}  // namespace

void prepare()
{
    if (!kEngineBuilt)
        return;
    // The panels are drawn like any other widget, without OpenGL: with the
    // OpenGL scene graph a window holding a view is composed through OpenGL on
    // every repaint, the status bar's clock once a second included (several
    // milliseconds of a core each second on a software renderer), and the
    // OpenGL libraries shared with the engine would be loaded before the
    // first window shows.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        platform::SetOwnVariable("QT_QUICK_BACKEND", "software");
    // Nothing else draws with OpenGL: without it no OpenGL driver is loaded,
    // whose software rasteriser (Mesa's llvmpipe, with LLVM) would cost the
    // program about 30 MiB of memory for as long as it runs.
    if (!qEnvironmentVariableIsSet(kGLIntegration))
        platform::SetOwnVariable(kGLIntegration, "none");
    // Thirteen small panels: one renderer process serves them all (each
    // view would otherwise get its own, about 1 GB resident in all). Their
    // pages are drawn in software: no GPU thread or process, whose driver
    // and caches would cost more than the panels. The low-end device mode
    // keeps the renderer's caches and heaps small, as the panels' few small
    // pages ask for nothing more. The engine keeps a second, unsandboxed
    // zygote for helpers that run outside the sandbox, which the panels do
    // not start (the network runs in the program's process; such a helper
    // would be started on its own): without it about 8 MiB stay free all
    // day. The renderer's zygote and sandbox stay.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --process-per-site --renderer-process-limit=1 --disable-gpu --enable-low-end-device-mode"
             " --no-unsandboxed-zygote";
    platform::SetOwnVariable("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    if (::geteuid() == 0)
        platform::SetOwnVariable("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

std::unique_ptr<WebView> makeView(QWidget *parent)
{
    if (!kEngineBuilt)
        return nullptr;
    const ViewMaker maker = LoadViewMaker();
    return maker != nullptr ? std::unique_ptr<WebView>(maker(parent)) : nullptr;
}

}  // namespace WebEngine
