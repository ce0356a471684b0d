// The main menu's calendar items drive their file dialogs to an export and an
// import of the task database; what they did, or why they failed, is shown.

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "app/CalendarMenu.h"
#include "engine/TaskWrites.h"
#include "store/TaskTable.h"
#include "support/FakeClock.h"
#include "support/MessageRecorder.h"
#include "support/TempProgramFolder.h"

namespace {

// The fake clock's fixed moment; the export dialog's suggested file name takes its date from it,
// so 2027-01-01 gives 20270101.
const tockly::DateTime kNow{{2027, 1, 1}, {0, 0, 0}};

class CalendarMenuTest final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test, so no test sees tasks or files that another one left
        // behind.
        m_folder = std::make_unique<tockly::test::TempProgramFolder>();
        const auto file = tockly::TaskTable::DatabaseFile(m_folder->path());
        tockly::TaskTable::Create(file);
        m_table = tockly::TaskTable::Open(file);
        m_window = std::make_unique<QWidget>();
        m_menu = new QMenu(m_window.get());
        // TaskWrites and CalendarMenu reach the table through a lambda that reads m_table when it
        // is called, so they use whatever table it holds at that moment.
        m_writes = std::make_unique<TaskWrites>([this] { return m_table.get(); }, m_clock);
        // The menu and the dialogs hang under m_window, and the tests find the dialogs among its
        // children by object name.
        m_calendar = new CalendarMenu(m_menu, [this] { return m_table.get(); }, *m_writes, m_clock, m_window.get());
    }

    void cleanup()
    {
        // The window goes first, taking the menu with it while the writes and table still exist;
        // the folder is removed last, once the table on its database file is gone.
        m_window.reset();
        m_writes.reset();
        m_table.reset();
        m_folder.reset();
    }

    // Each item opens its dialog; the file picked there is exported or imported.
    void itemsLeadThroughTheirDialogs()
    {
        tockly::test::MessageRecorder messages;
        // A successful import emits changed once; a failed one must emit nothing.
        QSignalSpy changed(m_writes.get(), &TaskWrites::changed);
        const QString ics = QString::fromStdString((m_folder->path() / "in.ics").string());
        // One event at 08:00 on 2027-01-05 with a display alarm ten minutes before and the
        // shutdown category, so it is imported but switched off.
        m_folder->writeFile("in.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20270101T000000Z\r\n"
            "DTSTART:20270105T080000\r\nSUMMARY:牙医\r\nCATEGORIES:关机\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
            "TRIGGER:-PT10M\r\nDESCRIPTION:a\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        pick(QStringLiteral("importCalendar"), QStringLiteral("importCalendarDialog"), ics);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(messages.last(),
            QStringLiteral("已导入 1 个提醒，0 个已存在。\n以下程序和关机任务已停用，请在列表中修改后启用：\n[关机]牙医"));
        // The due moment is DTSTART minus the trigger: 08:00:00 less 10 minutes gives 07:50:00.
        QCOMPARE(m_table->AllTasks().front().dueText, std::string("2027-01-05 07:50:00"));

        const QString out = QString::fromStdString((m_folder->path() / "out.ics").string());
        // The switched-off shutdown is not among the active tasks an export writes.
        pick(QStringLiteral("exportCalendar"), QStringLiteral("exportCalendarDialog"), out);
        QCOMPARE(messages.last(), QStringLiteral("已导出 0 个任务。"));
        // Even with no task to write, the file still begins with the calendar header.
        QVERIFY(m_folder->readFile("out.ics").starts_with("BEGIN:VCALENDAR"));
    }

    void aBadFileIsNamedAndNothingIsWritten()
    {
        tockly::test::MessageRecorder messages;
        QSignalSpy changed(m_writes.get(), &TaskWrites::changed);
        // The event opened on the file's second line is never closed, and the error names the file
        // and that line.
        m_folder->writeFile("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
        m_calendar->importFrom(QString::fromStdString((m_folder->path() / "bad.ics").string()));
        QVERIFY(messages.last().startsWith(QStringLiteral("导入日历失败，未写入任何任务：")));
        QVERIFY(messages.last().endsWith(QStringLiteral("bad.ics:2: BEGIN:VEVENT is never closed")));
        QCOMPARE(changed.count(), 0);
        // The failure is all or nothing: no task at all is stored.
        QVERIFY(m_table->AllTasks().empty());
    }

    // What the reading passed over or rings alone is named beside what it could not read.
    void theReadingsNotesAreShown()
    {
        tockly::test::MessageRecorder messages;
        // One event overrides an occurrence of a series the file lacks and the other is cancelled;
        // only the first is imported, and each gets a note.
        m_folder->writeFile("notes.ics",
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
            "BEGIN:VEVENT\r\nUID:moved\r\nDTSTAMP:20270101T000000Z\r\nRECURRENCE-ID:20270303T090000\r\n"
            "DTSTART:20270303T093000\r\nSUMMARY:评审\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT10M\r\n"
            "DESCRIPTION:a\r\nEND:VALARM\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:off\r\nDTSTAMP:20270101T000000Z\r\nSTATUS:CANCELLED\r\nDTSTART:20270105T080000\r\n"
            "SUMMARY:取消的会\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT10M\r\nDESCRIPTION:a\r\nEND:VALARM\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n");
        m_calendar->importFrom(QString::fromStdString((m_folder->path() / "notes.ics").string()));
        QCOMPARE(messages.last(),
            QStringLiteral("已导入 1 个提醒，0 个已存在。\n说明：'取消的会' (off): cancelled or completed, not rung\n"
                           "说明：'评审' (moved): changed occurrences of a series the file does not hold; they ring on their own"));
    }

    // Both dialogs start in the documents folder (the home folder when there
    // is none); the export suggests a name with the day's date.
    void dialogsStartInTheDocumentsFolder()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The folder is made so the export dialog can start in it; it is removed before the import
        // dialog opens, so that dialog falls back to home.
        QVERIFY(QDir().mkpath(documents));
        m_menu->findChild<QAction *>(QStringLiteral("exportCalendar"))->trigger();
        auto *exporting = m_window->findChild<QFileDialog *>(QStringLiteral("exportCalendarDialog"));
        QCOMPARE(exporting->directory().absolutePath(), QDir(documents).absolutePath());
        // The suggested name ends in kNow's date, 20270101.
        QCOMPARE(exporting->selectedFiles(), QStringList{QDir(documents).filePath(QStringLiteral("Tockly2011-20270101.ics"))});
        exporting->reject();

        QVERIFY(QDir(documents).removeRecursively());
        m_menu->findChild<QAction *>(QStringLiteral("importCalendar"))->trigger();
        auto *importing = m_window->findChild<QFileDialog *>(QStringLiteral("importCalendarDialog"));
        QCOMPARE(importing->directory().absolutePath(), QDir::home().absolutePath());
        importing->reject();
    }

private:
    void pick(const QString &action, const QString &dialogName, const QString &file)
    {
        // The action makes the dialog; the file is then picked in it as a user would pick it.
        m_menu->findChild<QAction *>(action)->trigger();
        auto *dialog = m_window->findChild<QFileDialog *>(dialogName);
        QVERIFY(dialog != nullptr);
        dialog->selectFile(file);
        // Enter in the dialog, as the user presses it; the export or import
        // follows once the dialog has closed.
        QTest::keyClick(dialog, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        // Runs pending events so the export or import that follows the close has happened before
        // the caller checks its result.
        QCoreApplication::processEvents();
    }

    tockly::test::FakeClock m_clock{kNow};
    std::unique_ptr<tockly::test::TempProgramFolder> m_folder;
    std::unique_ptr<tockly::TaskTable> m_table;
    std::unique_ptr<TaskWrites> m_writes;
    std::unique_ptr<QWidget> m_window;
    QMenu *m_menu{nullptr};
    CalendarMenu *m_calendar{nullptr};
};

}  // namespace

QTEST_MAIN(CalendarMenuTest)
#include "CalendarMenuTest.moc"
