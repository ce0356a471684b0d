// The web engine module's view on the offscreen platform, loaded as the
// program loads it: local pages complete once for the top-level document,
// their body margin and their frames' are 0 before the document's load ends,
// script dialogs never show, and an unreachable address is a navigation error
// without an error page of its own; a local page shows our lunar date.

#include <QApplication>
#include <QWebEngineView>
#include <QtTest>

#include "support/TempProgramFolder.h"
#include "web/WebEngine.h"
#include "web/WebPanel.h"
#include "web/WebView.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int kLoadWait = 60000;

QString evaluate(QWebEngineView *view, const QString &script)
{
    QString result;
    bool done = false;
    view->page()->runJavaScript(script, [&result, &done](const QVariant &value) {
        result = value.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&done] { return done; }, kLoadWait))
        qFatal("no answer from the page");
    return result;
}

}  // namespace

class EngineWebViewTest final : public QObject {
    Q_OBJECT

private slots:
    void localPageWithAFrameCompletesOnceWithoutMarginOrDialog()
    {
        TempProgramFolder folder;
        // The frame tells its margin when it has loaded (frames are out of the test's reach).
        folder.writeFile("frame.html", "<html><body style=\"margin: 12px\">frame<script>window.onload = () => "
                                       "parent.postMessage(document.body.style.margin, '*');</script></body></html>");
        folder.writeFile("page.html", "<html><body style=\"margin: 20px\"><script>alert('hello'); confirm('sure?');"
                                      "window.onmessage = (event) => { window.frameMargin = event.data; };"
                                      "window.onload = () => { window.marginAtLoad = document.body.style.margin; };</script>"
                                      "<iframe src=\"frame.html\"></iframe></body></html>");
        QWidget host;
        host.resize(468, 60);
        WebPanel panel({-3, -2, 490, 80}, u"web1Panel"_s, WebEngine::makeView, &host);
        QVERIFY(panel.hasView());
        host.show();
        QSignalSpy completed(&panel, &WebPanel::completed);
        QSignalSpy failed(&panel, &WebPanel::navigationFailed);
        panel.navigate(QUrl::fromLocalFile(QString::fromStdString((folder / "page.html").string())));
        QVERIFY(completed.wait(kLoadWait));
        QVERIFY(!panel.covered());
        auto *view = panel.findChild<QWebEngineView *>();
        // Already when the document had loaded, before the cover lifted.
        QCOMPARE(evaluate(view, u"String(window.marginAtLoad)"_s), u"0px"_s);
        QCOMPARE(evaluate(view, u"document.body.style.margin"_s), u"0px"_s);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, u"String(window.frameMargin)"_s), u"0px"_s, kLoadWait);
        QTest::qWait(200);
        QCOMPARE(completed.size(), 1);
        QCOMPARE(failed.size(), 0);
    }

    // The shipped side page shows the lunar date of our calendar, on a day
    // where the engine's own Chinese calendar (ICU) is a day behind.
    void localPageShowsOurLunarDate()
    {
        QWidget host;
        host.resize(185, 80);
        WebPanel panel({-5, -3, 210, 97}, u"web3Panel"_s, WebEngine::makeView, &host);
        host.show();
        QSignalSpy completed(&panel, &WebPanel::completed);
        const std::optional<QUrl> page = WebPanel::LocalPage(TOCKLY_RESOURCES_DIR, "tj185X80.html", {2027, 2, 6});
        QVERIFY(page);
        panel.navigate(*page);
        QVERIFY(completed.wait(kLoadWait));
        auto *view = panel.findChild<QWebEngineView *>();
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(view, u"document.querySelector('.lunar-short').textContent"_s),
                                  u"农历正月初一"_s, kLoadWait);
    }

    void unreachableAddressIsANavigationError()
    {
        QWidget host;
        host.resize(185, 80);
        WebPanel panel({-5, -3, 210, 97}, u"web3Panel"_s, WebEngine::makeView, &host);
        host.show();
        QSignalSpy failed(&panel, &WebPanel::navigationFailed);
        // Port 9 of the loopback address: nothing listens there.
        panel.navigate(QUrl(u"http://127.0.0.1:9/ads/all185X80.html"_s));
        QVERIFY(failed.wait(kLoadWait));
        QVERIFY(panel.covered());
        auto *view = panel.findChild<QWebEngineView *>();
        QCOMPARE(evaluate(view, u"document.body ? document.body.innerText : ''"_s), QString());
    }
};

int main(int argc, char **argv)
{
    WebEngine::prepare();
    QApplication application(argc, argv);
    EngineWebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EngineWebViewTest.moc"
