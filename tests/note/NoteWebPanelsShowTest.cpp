// The desktop note's two web panels come with the note's showing, in every
// mode and with or without a compositor: their first page is asked for a
// moment after the note shows, even when no paint event of the note's own
// comes (its children cover what is repainted), not at some later repaint.

#include <QtTest>

#include "NoteRig.h"
#include "web/NoteWebPanels.h"
#include "web/PanelsWhileShown.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps the paint events of the widget it filters from everyone after it.
struct PaintSwallower final : QObject {
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Paint; }
};

}  // namespace

class NoteWebPanelsShowTest final : public QObject {
    Q_OBJECT

private slots:
    void panelsComeWithTheShowing_data()
    {
        QTest::addColumn<QString>("mainConfig");
        QTest::addColumn<bool>("compositing");
        QTest::newRow("不透明") << u"[Today]\r\nformtype=2\r\nformcolor=4\r\n"_s << true;
        QTest::newRow("不透明, no compositor") << u"[Today]\r\nformtype=2\r\nformcolor=4\r\n"_s << false;
        QTest::newRow("透明") << u"[Today]\r\nformtype=1\r\n"_s << true;
        QTest::newRow("透明, no compositor") << u"[Today]\r\nformtype=1\r\n"_s << false;
    }

    void panelsComeWithTheShowing()
    {
        QFETCH(QString, mainConfig);
        QFETCH(bool, compositing);
        NoteRig rig;
        rig.writeText("Config/MainConfig.ini", mainConfig.toStdString());
        const auto note = rig.makeNote(compositing);
        NoteWebPanels panels(note->bottomWebHolder, note->topWebPanel, rig.folder.path(),
                             [](QWidget *) { return std::unique_ptr<WebView>(); });
        auto *whileShown = panels.findChild<PanelsWhileShown *>();
        QCOMPARE(whileShown->makeTimer->interval(), NoteWebPanels::kAfterShowing);

        PaintSwallower noOwnPaint;
        note->installEventFilter(&noOwnPaint);
        note->show();
        QVERIFY(QTest::qWaitForWindowExposed(note.get()));
        QVERIFY(whileShown->makeTimer->isActive());
        whileShown->makeTimer->stop();
        QVERIFY(QMetaObject::invokeMethod(whileShown->makeTimer, "timeout"));
        QVERIFY(panels.banner() != nullptr && panels.strip() != nullptr);
        QCOMPARE(panels.banner()->parentWidget(), note->bottomWebHolder);
        QCOMPARE(panels.strip()->parentWidget(), note->topWebPanel);
    }
};

QTEST_MAIN(NoteWebPanelsShowTest)
#include "NoteWebPanelsShowTest.moc"
