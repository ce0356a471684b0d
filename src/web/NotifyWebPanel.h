#pragma once

// The web panel of a reminder popup or of the shutdown warning: made in the
// window's host panel at its first showing and navigated at each; a
// navigation error loads the local page AD/Ads/TJ468X60_8.html.

#include <filesystem>

#include "web/WebEngine.h"
#include "web/WebPanel.h"

class QWidget;

// `host` is the "sPanel1" of a window named "HintForm" or "OffHintForm".
WebPanel *ShowNotifyWebPanel(QWidget *host, const std::filesystem::path &programFolder,
                             const WebViewFactory &makeView = WebEngine::makeView);
