/*
 * Makes the note's banner and strip panels a moment after each showing of the note's window,
 * through PanelsWhileShown, and deletes them when the window is hidden. A completed banner page
 * starts the reload timer while the refresh flag is on. The first strip error turns the flag off
 * and sends both panels to their local pages. Both the panels and the flag live in this object,
 * and the flag survives release.
 */
#include "web/NoteWebPanels.h"

#include <utility>

#include <QTimer>

#include "web/PanelsWhileShown.h"
#include "web/SiteAddresses.h"
#include "web/WebPanelPlaces.h"

namespace {

// Each panel covers its host and shows at once; the caller navigates it.
WebPanel *makePanel(std::size_t index, const WebViewFactory &makeView, QWidget *host)
{
    const WebPanelPlace &place = kWebPanelPlaces[index];
    auto *panel = new WebPanel(place.viewPlace, QString::fromLatin1(place.cover), makeView, host);
    panel->show();
    return panel;
}

}  // namespace

NoteWebPanels::NoteWebPanels(QWidget *bannerHost, QWidget *stripHost, std::filesystem::path programFolder,
                             WebViewFactory makeView)
    : QObject(bannerHost),
      refreshTimer(new QTimer(this)),
      m_bannerHost(bannerHost),
      m_stripHost(stripHost),
      m_programFolder(std::move(programFolder)),
      m_makeView(std::move(makeView))
{
    // The note's top-level window is watched, not the banner's host panel.
    new PanelsWhileShown(bannerHost->window(), kAfterShowing, [this] { makePanels(); }, [this] { releasePanels(); },
                         this);
    refreshTimer->setObjectName(QStringLiteral("webTimer"));
    refreshTimer->setInterval(kRefreshInterval);
    connect(refreshTimer, &QTimer::timeout, this, [this] { m_banner->reload(); });
}

NoteWebPanels::~NoteWebPanels() = default;

void NoteWebPanels::makePanels()
{
    // A second call while the panels exist changes nothing.
    if (m_banner != nullptr)
        return;
    m_banner = makePanel(kNoteBannerPanel, m_makeView, m_bannerHost);
    m_strip = makePanel(kNoteStripPanel, m_makeView, m_stripHost);
    // Signals are connected before either navigation starts.
    connect(m_banner, &WebPanel::completed, this, [this] {
        if (m_refreshing)
            refreshTimer->start();
    });
    connect(m_strip, &WebPanel::navigationFailed, this, &NoteWebPanels::onStripFailed);
    m_banner->navigate(QUrl(SiteAddresses::page(kWebPanelPlaces[kNoteBannerPanel].page)));
    m_strip->navigate(QUrl(SiteAddresses::page(kWebPanelPlaces[kNoteStripPanel].page)));
}

void NoteWebPanels::releasePanels()
{
    refreshTimer->stop();
    // Deleting the panels also drops their connections; nulling them lets makePanels make them
    // again.
    delete m_banner;
    delete m_strip;
    m_banner = nullptr;
    m_strip = nullptr;
}

void NoteWebPanels::onStripFailed()
{
    // releasePanels never sets the flag back, so refresh stays off for the run.
    m_refreshing = false;
    // The strip already shows a local file, so its local page failed and nothing further is tried.
    if (m_strip->address().isLocalFile())
        return;
    // A panel whose local file does not exist keeps its current page.
    for (const auto &[panel, index] : {std::pair{m_banner, kNoteBannerPanel}, std::pair{m_strip, kNoteStripPanel}})
        if (const std::optional<QUrl> page = WebPanel::LocalPage(m_programFolder, kWebPanelPlaces[index].fallback))
            panel->navigate(*page);
}
