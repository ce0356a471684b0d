/*
 * For a build without the engine, prepare changes nothing and every view is nullptr, so each panel
 * keeps its cover.
 */
#include "web/WebEngine.h"

#include "web/WebView.h"

namespace WebEngine {

void prepare() {}

std::unique_ptr<WebView> makeView(QWidget *)
{
    return nullptr;
}

}  // namespace WebEngine
