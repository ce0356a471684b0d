// The web panels with a fake view: the cover, the place of the view, the load
// time limit, the order of the pages, the fallbacks to the local pages and
// the refresh timers and flags of the main window, the note and the popups.

#include <map>
#include <memory>

#include <QFile>
#include <QFrame>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include "support/TempProgramFolder.h"
#include "web/MainWindowWebPanels.h"
#include "web/NoteWebPanels.h"
#include "web/NotifyWebPanel.h"
#include "web/PanelsWhileShown.h"
#include "web/SiteAddresses.h"
#include "web/WebPanel.h"
#include "web/WebPanelPlaces.h"
#include "web/WebView.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// Stands in for a web engine view: it loads nothing, records every address it is sent to and
// counts reloads and stops. Tests end a load themselves by calling the inherited finished(bool)
// with the result they want.
class FakeWebView final : public WebView {
public:
    // The widget's parent is the panel passed in, so under Qt ownership it is deleted together
    // with that panel.
    explicit FakeWebView(QWidget *parent) : m_widget(new QWidget(parent)) {}

    QWidget *widget() override { return m_widget; }
    void navigate(const QUrl &address) override { addresses.append(address.toString()); }
    void reload() override { ++reloads; }
    void stop() override { ++stops; }

    // Addresses are kept in navigation order. Tests read last() for the newest navigation and
    // size() to see that no further navigation happened.
    QStringList addresses;
    int reloads{0};
    int stops{0};

private:
    QWidget *m_widget;
};

// Makes fake views and finds them again by their panel.
struct FakeViews {
    // Keyed by the panel passed to the factory. A later view made for the same panel replaces the
    // entry.
    std::map<QWidget *, FakeWebView *> byPanel;
    // When set, the factory returns no view, so the panel has to work without one.
    bool none{false};

    WebViewFactory factory()
    {
        // The factory captures this, so the FakeViews object must outlive every panel that calls
        // the factory.
        return [this](QWidget *panel) -> std::unique_ptr<WebView> {
            if (none)
                return nullptr;
            auto view = std::make_unique<FakeWebView>(panel);
            byPanel[panel] = view.get();
            return view;
        };
    }
    // at() throws if no view was made for that panel, so the test stops there.
    FakeWebView &of(WebPanel *panel) { return *byPanel.at(panel); }
};

// A window with the host panels of `window` in the table, at their sizes.
std::unique_ptr<QWidget> windowWithHosts(const char *window)
{
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QString::fromLatin1(window));
    form->resize(640, 400);
    // Creates one QFrame for each distinct host name among the rows of this window. Rows that
    // share a host get only the first one, which the findChild check ensures. Each host is 20
    // pixels smaller than the view place in both directions, for example a 470x60 host for a
    // 490x80 place.
    for (const WebPanelPlace &place : kWebPanelPlaces)
        if (qstrcmp(place.window, window) == 0 && form->findChild<QFrame *>(QString::fromLatin1(place.host)) == nullptr) {
            auto *host = new QFrame(form.get());
            host->setObjectName(QString::fromLatin1(place.host));
            host->resize(place.viewPlace.width() - 20, place.viewPlace.height() - 20);
        }
    return form;
}

// The seven fallback page names that the tests write under AD/Ads in the temporary folder.
const std::array<const char *, 7> kLocalPages{"TJ468X15.html", "TJ468X60.html", "tj185X80.html", "tj153X60.html",
                                              "TJ466X59.html", "TJ360X30.html", "TJ468X60_8.html"};

// The address of a local page as the panels navigate to it (today's lunar date in its query).
QString localPage(const TempProgramFolder &folder, const char *name)
{
    // A missing page gives an empty string, so an expected address built from it stands for "no
    // page".
    const std::optional<QUrl> page = WebPanel::LocalPage(folder.path(), name);
    return page ? page->toString() : QString();
}

}  // namespace

class WebPanelsTest final : public QObject {
    Q_OBJECT

private slots:
    // The panel fills its host's rect. The view sits at the given place inside it, offset by (-3,
    // -2) and larger than the host, and a cover with the panel's name overlays the whole panel
    // until the first load succeeds.
    void panelClipsItsViewUnderACoverUntilTheDocumentCompletes()
    {
        FakeViews views;
        QFrame host;
        host.resize(468, 60);
        WebPanel panel({-3, -2, 490, 80}, u"web1Panel"_s, views.factory(), &host);
        FakeWebView &view = views.of(&panel);
        QCOMPARE(panel.geometry(), host.rect());
        QCOMPARE(view.widget()->geometry(), QRect(-3, -2, 490, 80));
        QCOMPARE(panel.cover->objectName(), u"web1Panel"_s);
        QCOMPARE(panel.cover->geometry(), panel.rect());
        QVERIFY(panel.covered());

        QSignalSpy completed(&panel, &WebPanel::completed);
        panel.navigate(QUrl(u"http://127.0.0.1/a.htm"_s));
        QCOMPARE(view.addresses, QStringList({u"http://127.0.0.1/a.htm"_s}));
        // The first successful load lifts the cover and emits completed exactly once.
        view.finished(true);
        QVERIFY(!panel.covered());
        QCOMPARE(completed.size(), 1);
        // A later page that fails does not bring the cover back.
        panel.reload();
        view.finished(false);
        QVERIFY(!panel.covered());
    }

    // navigate starts a 15-second load timer. Its timeout counts as a navigation failure and stops
    // the view. A result that arrives afterwards neither lifts the cover nor reports again.
    void aLoadWithoutResultWithinTheTimeLimitIsANavigationError()
    {
        FakeViews views;
        QFrame host;
        WebPanel panel({-4, -3, 500, 40}, u"web2Panel"_s, views.factory(), &host);
        QSignalSpy failed(&panel, &WebPanel::navigationFailed);
        QVERIFY(!panel.loadTimer->isActive());
        panel.navigate(QUrl(u"http://127.0.0.1/silent.htm"_s));
        QVERIFY(panel.loadTimer->isActive());
        QCOMPARE(panel.loadTimer->interval(), 15000);
        // The real timer is stopped so it cannot fire a second time, and the timeout signal is
        // then emitted by hand so the test does not wait 15 seconds.
        panel.loadTimer->stop();
        QVERIFY(QMetaObject::invokeMethod(panel.loadTimer, "timeout"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(views.of(&panel).stops, 1);
        // The answer that comes after the limit is not taken.
        views.of(&panel).finished(true);
        QVERIFY(panel.covered());
        QCOMPARE(failed.size(), 1);
    }

    // With a factory that returns null, navigate starts no timer and the cover stays.
    void withoutAViewThePanelStaysItsCover()
    {
        FakeViews views;
        views.none = true;
        QFrame host;
        WebPanel panel({-4, -3, 500, 40}, u"web2Panel"_s, views.factory(), &host);
        panel.navigate(QUrl(u"http://127.0.0.1/a.htm"_s));
        QVERIFY(!panel.hasView());
        QVERIFY(panel.covered());
        QVERIFY(!panel.loadTimer->isActive());
    }

    // No panel exists before the window is shown. QTRY_VERIFY then spins the event loop until the
    // panels appear after the first paint. The first kMainWindowPanels rows of the table must each
    // have a panel under their named host, and their addresses are gathered in table order.
    void mainWindowPanelsAreMadeAfterTheFirstPaintInTheirOrder()
    {
        FakeViews views;
        TempProgramFolder folder;
        std::unique_ptr<QWidget> window = windowWithHosts("MainForm");
        MainWindowWebPanels panels(window.get(), folder.path(), views.factory());
        QVERIFY(panels.panel("allWebBrowser1") == nullptr);
        window->show();
        QTRY_VERIFY(panels.panel("allWebBrowser1") != nullptr);
        QStringList addresses;
        for (std::size_t index = 0; index < kMainWindowPanels; ++index) {
            WebPanel *panel = panels.panel(kWebPanelPlaces[index].view);
            QCOMPARE(panel->parentWidget()->objectName(), QString::fromLatin1(kWebPanelPlaces[index].host));
            addresses += views.of(panel).addresses;
        }
        QCOMPARE(addresses, QStringList({SiteAddresses::page("/ads/Main468X15.htm"), SiteAddresses::page("/ads/all185X80.html"),
                                         SiteAddresses::page("/ads/Main468X60.htm"), SiteAddresses::page("/ads/sy153x60.htm"),
                                         SiteAddresses::page("/ads/all185X80.html"), SiteAddresses::page("/ads/all185X80.html"),
                                         SiteAddresses::page("/ads/all185X80.html"), SiteAddresses::page("/ads/all185X80.html"),
                                         SiteAddresses::page("/ads/all185X80.html")}));
        // The refresh flag is off: completed pages start no timer.
        QVERIFY(!panels.refreshing());
        // With refreshing off, these loads complete without starting either timer. The banner
        // timer's interval is still set to two minutes.
        for (const char *view : {"allWebBrowser1", "MainWebBrowser1", "MainWebBrowser3"})
            views.of(panels.panel(view)).finished(true);
        QVERIFY(!panels.bannerTimer->isActive());
        QVERIFY(!panels.boxTimer->isActive());
        QCOMPARE(panels.bannerTimer->interval(), 120000);
    }

    // Hidden (the main window in the tray, the note closed) a window keeps
    // no panel, and none comes while it stays hidden; shown again, its panels
    // come a moment after it shows, navigated anew. Minimised, it keeps them.
    void panelsLiveOnlyWhileTheirWindowIsShown_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << u"MainForm"_s;
        QTest::newRow("desktop note") << u"note"_s;
    }

    // Showing the window only starts makeTimer. The test stops it and fires its timeout by hand,
    // so the panels are made at once: all the main-window panels, or two for the note.
    void panelsLiveOnlyWhileTheirWindowIsShown()
    {
        QFETCH(QString, window);
        FakeViews views;
        TempProgramFolder folder;
        std::unique_ptr<QWidget> form = windowWithHosts(window.toLatin1().constData());
        // Held as a QObject so that either panel set fits. Both are expected to own a
        // PanelsWhileShown child.
        std::unique_ptr<QObject> panels;
        if (window == u"MainForm"_s)
            panels = std::make_unique<MainWindowWebPanels>(form.get(), folder.path(), views.factory());
        else
            panels = std::make_unique<NoteWebPanels>(form->findChild<QWidget *>(u"sPanel1"_s),
                                                     form->findChild<QWidget *>(u"Panel2"_s), folder.path(),
                                                     views.factory());
        auto *whileShown = panels->findChild<PanelsWhileShown *>();
        const auto webPanels = [&form] { return form->findChildren<WebPanel *>().size(); };
        QVERIFY(!whileShown->makeTimer->isActive());

        form->show();
        QTRY_VERIFY(whileShown->makeTimer->isActive());
        whileShown->makeTimer->stop();
        QVERIFY(QMetaObject::invokeMethod(whileShown->makeTimer, "timeout"));
        const qsizetype made = webPanels();
        QCOMPARE(made, window == u"MainForm"_s ? kMainWindowPanels : 2);

        form->hide();
        QCOMPARE(webPanels(), 0);
        // A time limit that had started before the hiding makes nothing.
        QVERIFY(QMetaObject::invokeMethod(whileShown->makeTimer, "timeout"));
        QCOMPARE(webPanels(), 0);

        // The views from the first showing were deleted with their panels. Clearing the map leaves
        // only the views of the new panels, so the count and the single-address check see just
        // those.
        views.byPanel.clear();
        form->show();
        QTRY_VERIFY(whileShown->makeTimer->isActive());
        whileShown->makeTimer->stop();
        QVERIFY(QMetaObject::invokeMethod(whileShown->makeTimer, "timeout"));
        QCOMPARE(webPanels(), made);
        QCOMPARE(views.byPanel.size(), static_cast<std::size_t>(made));
        for (const auto &[panel, view] : views.byPanel)
            QCOMPARE(view->addresses.size(), 1);

        // processEvents delivers the minimise events before the count. A minimised window must
        // keep its panels.
        form->showMinimized();
        QCoreApplication::processEvents();
        QCOMPARE(webPanels(), made);
    }

    // The side panel of a kind page that is not open is made when its page
    // is first shown: with the site's page, or its local page once the top
    // strip has failed.
    void aHiddenPagesPanelComesWithItsPage_data()
    {
        QTest::addColumn<bool>("topStripFailed");
        QTest::newRow("site reached") << false;
        QTest::newRow("top strip failed") << true;
    }

    // The alarm page (sPanel17) is hidden before the panel set is built, so makePanels skips the
    // clock panel but makes the time panel. Showing the page makes the clock panel under it and
    // navigates it once: to the site page, or to the local side page if the top strip had already
    // failed. A second hide and show must not add another panel.
    void aHiddenPagesPanelComesWithItsPage()
    {
        QFETCH(bool, topStripFailed);
        FakeViews views;
        TempProgramFolder folder;
        for (const char *name : kLocalPages)
            folder.writeFile(std::string("AD/Ads/") + name, "<html></html>");
        std::unique_ptr<QWidget> window = windowWithHosts("MainForm");
        auto *alarmPage = window->findChild<QWidget *>(u"sPanel17"_s);
        alarmPage->hide();
        MainWindowWebPanels panels(window.get(), folder.path(), views.factory());
        window->show();
        panels.makePanels();
        QVERIFY(panels.panel("ClockWebBrowsercomm") == nullptr);
        QVERIFY(panels.panel("TimeWebBrowsercomm") != nullptr);
        if (topStripFailed)
            views.of(panels.panel("allWebBrowser1")).finished(false);

        alarmPage->show();
        WebPanel *panel = panels.panel("ClockWebBrowsercomm");
        QVERIFY(panel != nullptr);
        QCOMPARE(panel->parentWidget(), alarmPage);
        QCOMPARE(views.of(panel).addresses,
                 QStringList{topStripFailed ? localPage(folder, "tj185X80.html") : SiteAddresses::page("/ads/all185X80.html")});
        alarmPage->hide();
        alarmPage->show();
        QCOMPARE(alarmPage->findChildren<WebPanel *>().size(), 1);
    }

    void topStripErrorLoadsTheLocalPages_data()
    {
        QTest::addColumn<bool>("sidePagePresent");
        QTest::newRow("every local page") << true;
        QTest::newRow("side page missing") << false;
    }

    void topStripErrorLoadsTheLocalPages()
    {
        QFETCH(bool, sidePagePresent);
        FakeViews views;
        TempProgramFolder folder;
        // In the "side page missing" row, tj185X80.html is left out, so its fallback address is
        // empty.
        for (const char *name : kLocalPages)
            if (sidePagePresent || qstrcmp(name, "tj185X80.html") != 0)
                folder.writeFile(std::string("AD/Ads/") + name, "<html></html>");
        std::unique_ptr<QWidget> window = windowWithHosts("MainForm");
        MainWindowWebPanels panels(window.get(), folder.path(), views.factory());
        panels.makePanels();
        // Another panel's failure alone changes nothing.
        views.of(panels.panel("MainWebBrowser1")).finished(false);
        QCOMPARE(views.of(panels.panel("MainWebBrowser1")).addresses.size(), 1);

        views.of(panels.panel("allWebBrowser1")).finished(false);
        const std::map<std::string_view, QString> expected{
            {"allWebBrowser1", localPage(folder, "TJ468X15.html")}, {"MainWebBrowser1", localPage(folder, "TJ468X60.html")},
            {"MainWebBrowser3", localPage(folder, "tj153X60.html")}};
        // The three panels named in expected each get their own local page. Every other
        // main-window panel gets the side page if it exists, and otherwise is not navigated again.
        for (std::size_t index = 0; index < kMainWindowPanels; ++index) {
            const std::string_view view = kWebPanelPlaces[index].view;
            const QStringList &addresses = views.of(panels.panel(view)).addresses;
            if (expected.contains(view))
                QCOMPARE(addresses.last(), expected.at(view));
            else if (sidePagePresent)
                QCOMPARE(addresses.last(), localPage(folder, "tj185X80.html"));
            else
                QCOMPARE(addresses.size(), 1);
        }
        // The local page completes: its cover goes, no refresh starts. Its
        // failure would not start the fallbacks again.
        views.of(panels.panel("allWebBrowser1")).finished(true);
        QVERIFY(!panels.panel("allWebBrowser1")->covered());
        QVERIFY(!panels.bannerTimer->isActive());
        // The panel is now on its local page. A later failure there must not start the fallbacks
        // again, so MainWebBrowser1 keeps its two addresses.
        panels.panel("allWebBrowser1")->reload();
        views.of(panels.panel("allWebBrowser1")).finished(false);
        QCOMPARE(views.of(panels.panel("MainWebBrowser1")).addresses.size(), 2);
    }

    // The local pages are told today's lunar date by our calendar; outside
    // its table they are told none, and a missing page is no address.
    void aLocalPageCarriesOurLunarDate()
    {
        TempProgramFolder folder;
        folder.writeFile("AD/Ads/tj185X80.html", "<html></html>");
        const auto query = [&folder](const tockly::Date &day) {
            // value() throws if the page is missing, so the query is built only for the page
            // written above.
            return QUrlQuery(WebPanel::LocalPage(folder.path(), "tj185X80.html", day).value()).toString(QUrl::FullyDecoded);
        };
        QCOMPARE(query({2027, 2, 6}), u"lunarYear=丁未&lunarDate=正月初一"_s);
        // A day in a leap month; the lunarDate value carries the leap-month prefix.
        QCOMPARE(query({2023, 3, 22}), u"lunarYear=癸卯&lunarDate=闰二月初一"_s);
        // A day outside the calendar's table yields an address with no query, so the decoded query
        // is empty.
        QCOMPARE(query({2051, 1, 1}), QString());
        QCOMPARE(WebPanel::LocalPage(folder.path(), "tj185X80.html", {2027, 2, 6})->path(),
                 QString::fromStdString((folder / "AD/Ads/tj185X80.html").string()));
        // Only tj185X80.html exists in the folder, so asking for another page gives no address.
        QVERIFY(!WebPanel::LocalPage(folder.path(), "TJ468X60.html", {2027, 2, 6}));
    }

    // The local page draws its box (border included) where the view, placed
    // in its host, shows it whole: no border row or column is cut by the host.
    void theLocalPagesBoxShowsWholeInItsHost_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QSize>("hostSize");
        QTest::newRow("main window banner") << 2 << QSize(468, 60);
        QTest::newRow("main window side") << 1 << QSize(185, 80);
        QTest::newRow("note banner") << 9 << QSize(466, 59);
        QTest::newRow("note strip") << 10 << QSize(360, 30);
        QTest::newRow("reminder popup") << 11 << QSize(468, 60);
        QTest::newRow("shutdown warning") << 12 << QSize(468, 60);
    }

    // Reads the shipped fallback page of the table row, takes the left, top, width and height of
    // its panel box, and shifts that box by the view's offset in its host. The result must be
    // exactly the host rect. For example, for a view placed at (-3, -2), a box at left 3 and top 2
    // with the host's size lands at (0, 0).
    void theLocalPagesBoxShowsWholeInItsHost()
    {
        QFETCH(int, place);
        QFETCH(QSize, hostSize);
        const WebPanelPlace &row = kWebPanelPlaces.at(static_cast<std::size_t>(place));
        QFile page(QStringLiteral(TOCKLY_RESOURCES_DIR "/AD/Ads/%1").arg(QString::fromLatin1(row.fallback)));
        QVERIFY(page.open(QIODevice::ReadOnly));
        static const QRegularExpression boxStyle(
            uR"(class="panel" style="left: (\d+)px; top: (\d+)px; width: (\d+)px; height: (\d+)px;")"_s);
        const QRegularExpressionMatch box = boxStyle.match(QString::fromUtf8(page.readAll()));
        QVERIFY(box.hasMatch());
        const QRect inHost = QRect(box.captured(1).toInt(), box.captured(2).toInt(), box.captured(3).toInt(),
                                   box.captured(4).toInt())
                                 .translated(row.viewPlace.topLeft());
        QCOMPARE(inHost, QRect(QPoint(0, 0), hostSize));
    }

    void popupPanelIsMadeOnceAndNavigatedAtEachShowing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("viewPlace");
        QTest::newRow("reminder popup") << u"HintForm"_s << QRect(-3, -2, 490, 72);
        QTest::newRow("shutdown warning") << u"OffHintForm"_s << QRect(-3, -2, 490, 72);
    }

    // Asking twice for the same host returns the same panel and navigates it again, which gives
    // two addresses. One failure switches to the local TJ468X60_8 page. A failure of that local
    // page brings no further navigation, so the count stays at three.
    void popupPanelIsMadeOnceAndNavigatedAtEachShowing()
    {
        QFETCH(QString, window);
        QFETCH(QRect, viewPlace);
        FakeViews views;
        TempProgramFolder folder;
        folder.writeFile("AD/Ads/TJ468X60_8.html", "<html></html>");
        QWidget form;
        // The window's name is the only thing that differs between the rows. Both rows expect the
        // same view place.
        form.setObjectName(window);
        auto *host = new QFrame(&form);
        host->resize(468, 60);
        WebPanel *panel = ShowNotifyWebPanel(host, folder.path(), views.factory());
        QCOMPARE(ShowNotifyWebPanel(host, folder.path(), views.factory()), panel);
        FakeWebView &view = views.of(panel);
        QCOMPARE(view.widget()->geometry(), viewPlace);
        const QString page = SiteAddresses::page("/ads/Today468X60.htm");
        QCOMPARE(view.addresses, QStringList({page, page}));
        view.finished(false);
        QCOMPARE(view.addresses.last(), localPage(folder, "TJ468X60_8.html"));
        view.finished(false);
        QCOMPARE(view.addresses.size(), 3);
    }

    // Both note panels navigate once, and refreshing is on. When the banner completes, it starts a
    // two-minute refresh timer whose timeout reloads the banner. A strip failure turns refreshing
    // off and sends both panels to their local pages, so a later completion of the banner starts
    // no timer.
    void noteBannerRefreshesUntilTheStripFails()
    {
        FakeViews views;
        TempProgramFolder folder;
        for (const char *name : kLocalPages)
            folder.writeFile(std::string("AD/Ads/") + name, "<html></html>");
        QWidget note;
        auto *bannerHost = new QFrame(&note);
        auto *stripHost = new QFrame(&note);
        NoteWebPanels panels(bannerHost, stripHost, folder.path(), views.factory());
        panels.makePanels();
        QCOMPARE(views.of(panels.banner()).addresses, QStringList({SiteAddresses::page("/ads/Today468X60.htm")}));
        QCOMPARE(views.of(panels.strip()).addresses, QStringList({SiteAddresses::page("/ads/baidu360X30.htm")}));
        // The strip's view is placed at (-2, -2) and is 400x65.
        QCOMPARE(views.of(panels.strip()).widget()->geometry(), QRect(-2, -2, 400, 65));
        QVERIFY(panels.refreshing());
        views.of(panels.banner()).finished(true);
        QVERIFY(panels.refreshTimer->isActive());
        QCOMPARE(panels.refreshTimer->interval(), 120000);
        panels.refreshTimer->stop();
        QVERIFY(QMetaObject::invokeMethod(panels.refreshTimer, "timeout"));
        QCOMPARE(views.of(panels.banner()).reloads, 1);

        views.of(panels.strip()).finished(false);
        QVERIFY(!panels.refreshing());
        QCOMPARE(views.of(panels.banner()).addresses.last(), localPage(folder, "TJ466X59.html"));
        QCOMPARE(views.of(panels.strip()).addresses.last(), localPage(folder, "TJ360X30.html"));
        views.of(panels.banner()).finished(true);
        QVERIFY(!panels.refreshTimer->isActive());
    }
};

QTEST_MAIN(WebPanelsTest)
#include "WebPanelsTest.moc"
