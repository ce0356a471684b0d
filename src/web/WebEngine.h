#pragma once

// The web engine behind the panels, when the program was built with one.
// Without it every panel stays its blank cover.

#include <memory>

class QWidget;
class WebView;

namespace WebEngine {

// Before the application object is made: the panels drawn without OpenGL and
// without a GPU, one renderer process for every panel, kept small, and the
// sandbox off only for root, as the engine refuses to start as root with it.
void prepare();

// A new view inside `parent`, or nullptr without an engine.
std::unique_ptr<WebView> makeView(QWidget *parent);

}  // namespace WebEngine
