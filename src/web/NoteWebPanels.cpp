#include "web/NoteWebPanels.h"

#include <utility>

#include <QTimer>

#include "web/SiteAddresses.h"
#include "web/WebPanelPlaces.h"

namespace {

WebPanel *makePanel(std::size_t index, const WebViewFactory &makeView, QWidget *host)
{
    const WebPanelPlace &place = kWebPanelPlaces[index];
    auto *panel = new WebPanel(place.viewPlace, QString::fromLatin1(place.cover), makeView, host);
    panel->show();
    return panel;
}

}  // namespace

NoteWebPanels::NoteWebPanels(QWidget *bannerHost, QWidget *stripHost, std::filesystem::path programFolder,
                             const WebViewFactory &makeView)
    : QObject(bannerHost),
      banner(makePanel(kNoteBannerPanel, makeView, bannerHost)),
      strip(makePanel(kNoteStripPanel, makeView, stripHost)),
      refreshTimer(new QTimer(this)),
      m_programFolder(std::move(programFolder))
{
    refreshTimer->setObjectName(QStringLiteral("webTimer"));
    refreshTimer->setInterval(kRefreshInterval);
    connect(refreshTimer, &QTimer::timeout, banner, &WebPanel::reload);
    connect(banner, &WebPanel::completed, this, [this] {
        if (m_refreshing)
            refreshTimer->start();
    });
    connect(strip, &WebPanel::navigationFailed, this, &NoteWebPanels::onStripFailed);
    banner->navigate(QUrl(SiteAddresses::page(kWebPanelPlaces[kNoteBannerPanel].page)));
    strip->navigate(QUrl(SiteAddresses::page(kWebPanelPlaces[kNoteStripPanel].page)));
}

NoteWebPanels::~NoteWebPanels() = default;

void NoteWebPanels::onStripFailed()
{
    m_refreshing = false;
    if (strip->address().isLocalFile())
        return;
    for (const auto &[panel, index] : {std::pair{banner, kNoteBannerPanel}, std::pair{strip, kNoteStripPanel}})
        if (const std::optional<QUrl> page = WebPanel::LocalPage(m_programFolder, kWebPanelPlaces[index].fallback))
            panel->navigate(*page);
}
