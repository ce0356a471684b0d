/*
 * Exported entry point: each call makes a new EngineWebView inside `parent`.
 */
#include "webengine/WebEngineModule.h"

#include "webengine/EngineWebView.h"

WebView *tockly_web_view(QWidget *parent)
{
    return new EngineWebView(parent);
}
