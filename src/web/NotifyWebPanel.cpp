/*
 * Finds the panel place for the host's window among the entries after the main window's. It makes
 * the panel at the first call with a fallback to the local page, and sends it to the site's page
 * at each call.
 */
#include "web/NotifyWebPanel.h"

#include <algorithm>

#include "web/SiteAddresses.h"
#include "web/WebPanelPlaces.h"

WebPanel *ShowNotifyWebPanel(QWidget *host, const std::filesystem::path &programFolder, const WebViewFactory &makeView)
{
    const QString window = host->window()->objectName();
    // Only places after the main window's nine are searched, matched by the window's object name.
    const auto place = std::find_if(kWebPanelPlaces.begin() + kMainWindowPanels, kWebPanelPlaces.end(),
                                    [&window](const WebPanelPlace &candidate) {
                                        return window == QLatin1String(candidate.window);
                                    });
    if (place == kWebPanelPlaces.end())
        qFatal("no web panel for the window %s", qPrintable(window));
    // A WebPanel already under the host is reused, so each host holds one panel.
    auto *panel = host->findChild<WebPanel *>(QString(), Qt::FindDirectChildrenOnly);
    if (panel == nullptr) {
        panel = new WebPanel(place->viewPlace, QString::fromLatin1(place->cover), makeView, host);
        panel->show();
        // The handler lives as long as the panel; a failure of the local page itself stops the
        // fallback.
        QObject::connect(panel, &WebPanel::navigationFailed, panel, [panel, programFolder, place] {
            if (panel->address().isLocalFile())
                return;
            if (const std::optional<QUrl> page = WebPanel::LocalPage(programFolder, place->fallback))
                panel->navigate(*page);
        });
    }
    // Runs at every call, so each showing starts again from the site, even after a fallback.
    panel->navigate(QUrl(SiteAddresses::page(place->page)));
    return panel;
}
