#include "web/MainWindowWebPanels.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QTimer>

#include "web/PanelsWhileShown.h"
#include "web/SiteAddresses.h"

namespace {

// Loading the web engine takes a core for a third of a second: the desktop
// first gets to show the window, its tray icon and the note. Counted from
// each showing.
constexpr int kAfterShowing = 500;

// The order in which the local pages are loaded after a navigation error.
constexpr std::array<std::string_view, kMainWindowPanels> kFallbackOrder{
    "MainWebBrowser1", "allWebBrowser1", "allwebBrowser2", "TodayWebBrowsercomm", "ClockWebBrowsercomm",
    "TimeWebBrowsercomm", "OffWebBrowsercomm", "ExeWebBrowsercomm", "MainWebBrowser3"};

}  // namespace

MainWindowWebPanels::MainWindowWebPanels(QWidget *window, std::filesystem::path programFolder, WebViewFactory makeView)
    : QObject(window),
      bannerTimer(new QTimer(this)),
      boxTimer(new QTimer(this)),
      m_window(window),
      m_programFolder(std::move(programFolder)),
      m_makeView(std::move(makeView))
{
    new PanelsWhileShown(window, kAfterShowing, [this] { makePanels(); }, [this] { releasePanels(); }, this);
    bannerTimer->setObjectName(QStringLiteral("web1Timer"));
    boxTimer->setObjectName(QStringLiteral("web5Timer"));
    for (QTimer *timer : {bannerTimer, boxTimer})
        timer->setInterval(kRefreshInterval);
    connect(bannerTimer, &QTimer::timeout, this, [this] { panel("MainWebBrowser1")->reload(); });
    connect(boxTimer, &QTimer::timeout, this, [this] { panel("MainWebBrowser3")->reload(); });
}

MainWindowWebPanels::~MainWindowWebPanels() = default;

void MainWindowWebPanels::makePanels()
{
    if (m_panels.front() != nullptr)
        return;
    for (std::size_t index = 0; index < m_panels.size(); ++index) {
        const WebPanelPlace &place = kWebPanelPlaces[index];
        auto *host = m_window->findChild<QWidget *>(QString::fromLatin1(place.host));
        if (host == nullptr)
            qFatal("no host panel %s", place.host);
        // A kind page's side panel waits until its page is opened: nobody
        // sees it before, and each page costs the renderer a document.
        if (host->isVisibleTo(m_window))
            makePanel(index, host);
        else
            host->installEventFilter(this);
    }
    connect(panel("allWebBrowser1"), &WebPanel::navigationFailed, this, &MainWindowWebPanels::onTopStripFailed);
    const auto startWhenRefreshing = [this](QTimer *timer) {
        if (m_refreshing)
            timer->start();
    };
    for (const char *view : {"MainWebBrowser1", "allWebBrowser1"})
        connect(panel(view), &WebPanel::completed, this, [this, startWhenRefreshing] { startWhenRefreshing(bannerTimer); });
    connect(panel("MainWebBrowser3"), &WebPanel::completed, this, [this, startWhenRefreshing] { startWhenRefreshing(boxTimer); });
}

void MainWindowWebPanels::makePanel(std::size_t index, QWidget *host)
{
    const WebPanelPlace &place = kWebPanelPlaces[index];
    m_panels[index] = new WebPanel(place.viewPlace, QString::fromLatin1(place.cover), m_makeView, host);
    m_panels[index]->show();
    // After the top strip failed, a panel made later shows its local page at once.
    const std::optional<QUrl> localPage = m_localPages ? WebPanel::LocalPage(m_programFolder, place.fallback)
                                                       : std::nullopt;
    m_panels[index]->navigate(localPage.value_or(QUrl(SiteAddresses::page(place.page))));
}

bool MainWindowWebPanels::eventFilter(QObject *watched, QEvent *event)
{
    // A host waiting for its page: the panels are made, its own not yet.
    if (event->type() != QEvent::Show || m_panels.front() == nullptr)
        return false;
    for (std::size_t index = 0; index < m_panels.size(); ++index) {
        if (m_panels[index] == nullptr && watched->objectName() == QLatin1String(kWebPanelPlaces[index].host)) {
            watched->removeEventFilter(this);
            makePanel(index, static_cast<QWidget *>(watched));
        }
    }
    return false;
}

void MainWindowWebPanels::releasePanels()
{
    bannerTimer->stop();
    boxTimer->stop();
    // Made again, the panels start from the site as at the first showing.
    m_localPages = false;
    for (WebPanel *&panel : m_panels) {
        delete panel;
        panel = nullptr;
    }
}

WebPanel *MainWindowWebPanels::panel(std::string_view viewName) const
{
    for (std::size_t index = 0; index < m_panels.size(); ++index)
        if (kWebPanelPlaces[index].view == viewName)
            return m_panels[index];
    return nullptr;
}

void MainWindowWebPanels::onTopStripFailed()
{
    m_refreshing = false;
    // The top strip's own local page failing too must not start this again.
    if (panel("allWebBrowser1")->address().isLocalFile())
        return;
    m_localPages = true;
    for (const std::string_view view : kFallbackOrder) {
        if (panel(view) == nullptr)
            continue;
        const auto place = std::find_if(kWebPanelPlaces.begin(), kWebPanelPlaces.begin() + kMainWindowPanels,
                                        [view](const WebPanelPlace &candidate) { return candidate.view == view; });
        if (const std::optional<QUrl> page = WebPanel::LocalPage(m_programFolder, place->fallback))
            panel(view)->navigate(*page);
    }
}
