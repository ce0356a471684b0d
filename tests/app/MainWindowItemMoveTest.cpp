// Another program's weekly series (BYDAY/COUNT with one occurrence moved)
// rings here on its own expansion; the user moves its moment in the editor:
// the popups come at the moved moments at once, none at the old ones.

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QtTest>

#include "MainWindowRig.h"
#include "calendar/CalendarFile.h"
#include "calendar/CalendarTransfer.h"
#include "editors/TaskEditor.h"
#include "notify/ReminderPopup.h"
#include "store/TaskKinds.h"
#include "store/UpcomingGrid.h"
#include "store/TaskRow.h"

using namespace tockly;
using namespace tockly::test;

class MainWindowItemMoveTest final : public QObject {
    Q_OBJECT

private slots:
    void aSeriesMovedInTheEditorRingsAtTheMovedMoments()
    {
        MainWindowRig rig;
        const DateTime now{{2027, 2, 28}, {10, 0, 0}};
        rig.clock.set(now);
        TaskTable &table = rig.makeDatabase();
        const calendar::ParsedCalendar parsed = calendar::ParseCalendar(
            calendar::ReadCalendarFile(TOCKLY_CALENDAR_DATA "/rings/byday-count.ics"), "byday-count.ics");
        calendar::ImportTasks(table, calendar::TasksFromCalendar(parsed.root.get(), {now, false}), now);
        QCOMPARE(table.AllTasks().size(), std::size_t{1});
        const Task task = table.AllTasks().front();
        QCOMPARE(FormatDateTime({*task.date, *task.time}), std::string("2027-03-01 13:00:00"));
        rig.start();

        // One day and two hours later: Tuesday 15:00 instead of Monday 13:00.
        TaskEditor &editor = rig.editor(KindNumber(*task.kind));
        editor.loadForChange(task);
        editor.show();
        QVERIFY(editor.dateEdit->isEnabled());
        QVERIFY(!editor.lunarBox->isEnabled());
        editor.dateEdit->setDate(QDate(2027, 3, 2));
        editor.timeEdit->setTime(QTime(15, 0, 0));
        QTest::mouseClick(editor.okButton, Qt::LeftButton);
        QVERIFY(!editor.isVisible());

        // The upcoming grid shows the next ring, the rule in words on hover.
        QAbstractItemModel *grid = UpcomingView(*rig.form)->model();
        const QModelIndex due = grid->index(0, kDueTextColumn);
        QCOMPARE(due.data().toString(), QStringLiteral("2027-03-02 15:00:00"));
        QCOMPARE(due.data(Qt::ToolTipRole).toString(), QStringLiteral("每周二、四、六，共5次，另有例外"));

        struct Moment {
            DateTime at;
            const char *title;  // none: silent
        };
        const std::vector<Moment> moments{
            {{{2027, 3, 1}, {13, 0, 0}}, nullptr},
            {{{2027, 3, 2}, {15, 0, 0}}, "站会"},
            {{{2027, 3, 3}, {15, 0, 0}}, nullptr},
            {{{2027, 3, 4}, {17, 0, 0}}, "站会改期"},
            {{{2027, 3, 5}, {13, 0, 0}}, nullptr},
            {{{2027, 3, 6}, {15, 0, 0}}, "站会"},
        };
        for (const Moment &moment : moments) {
            const QString at = QString::fromStdString(FormatDateTime(moment.at));
            rig.fire(rig.engine->scanTimer, moment.at);
            const QList<ReminderPopup *> shown = rig.shownPopups();
            QVERIFY2(shown.size() == (moment.title != nullptr ? 1 : 0), qPrintable(at));
            for (ReminderPopup *popup : shown) {
                QVERIFY2(popup->headingLabel->text().endsWith(QString::fromUtf8(moment.title)),
                    qPrintable(at + u' ' + popup->headingLabel->text()));
                popup->close();
            }
        }
        // Once a ring has passed, the clock's tick shows the next.
        rig.fire(rig.engine->clockTimer, {{2027, 3, 6}, {15, 0, 1}});
        QCOMPARE(grid->index(0, kDueTextColumn).data().toString(), QStringLiteral("2027-03-09 15:00:00"));
    }
};

QTEST_MAIN(MainWindowItemMoveTest)
#include "MainWindowItemMoveTest.moc"
