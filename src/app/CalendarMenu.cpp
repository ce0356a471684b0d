/*
 * Adds the calendar export and import items to a menu and runs each through a file dialog that is
 * rebuilt each time. The chosen file reaches exportTo or importFrom through a queued connection.
 * Export turns the whole task table into iCalendar text and replaces the file with it. Import
 * reads and parses the file, converts it to tasks and hands them to the shared task writer. Each
 * path ends in one message box with counts and notes, or an error box. The table getter is called
 * on each use, so a table that is gone shows as a database failure.
 */
#include "app/CalendarMenu.h"

#include <exception>
#include <string>
#include <vector>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QStandardPaths>

#include "calendar/CalendarFile.h"
#include "calendar/CalendarTransfer.h"
#include "config/AtomicFile.h"
#include "engine/TaskWrites.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "store/TaskKinds.h"
#include "store/TaskTable.h"

namespace {

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

}  // namespace

QString CalendarMenu::DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location that does not exist on disk falls back to the home folder, so the
    // dialog never starts in a missing folder.
    return QDir(documents).exists() ? documents : QDir::homePath();
}

CalendarMenu::CalendarMenu(
    QMenu *menu, std::function<tockly::TaskTable *()> table, TaskWrites &writes, const platform::Clock &clock,
    QWidget *window)
    : QObject{window}, m_table{std::move(table)}, m_writes{writes}, m_clock{clock}, m_window{window}
{
    QAction *exporting = menu->addAction(QStringLiteral("导出日历…"));
    exporting->setObjectName(QStringLiteral("exportCalendar"));
    connect(exporting, &QAction::triggered, this, [this] { openDialog(true); });
    QAction *importing = menu->addAction(QStringLiteral("导入日历…"));
    importing->setObjectName(QStringLiteral("importCalendar"));
    connect(importing, &QAction::triggered, this, [this] { openDialog(false); });
}

void CalendarMenu::openDialog(bool saving)
{
    // Only one dialog lives at a time: the previous one is deleted before a new one is made, and
    // the first call deletes nullptr, which does nothing.
    delete m_dialog;
    m_dialog = new QFileDialog(m_window, saving ? QStringLiteral("导出日历") : QStringLiteral("导入日历"));
    m_dialog->setObjectName(saving ? QStringLiteral("exportCalendarDialog") : QStringLiteral("importCalendarDialog"));
    m_dialog->setNameFilter(QStringLiteral("iCalendar (*.ics)"));
    m_dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Import accepts only a file that already exists; export may name a new one.
    m_dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    m_dialog->setDirectory(DocumentsFolder());
    if (saving) {
        // A name typed without an extension gets ".ics" added.
        m_dialog->setDefaultSuffix(QStringLiteral("ics"));
        const tockly::Date today = m_clock.now().date;
        // The suggested name pads month and day to two digits: month 3, day 5 give "03" and "05".
        m_dialog->selectFile(
            QString::asprintf("Tockly2011-%04d%02d%02d.ics", today.year, today.month, today.day));
    }
    // Once the dialog has closed: its message then stands alone over the window.
    connect(
        m_dialog, &QFileDialog::fileSelected, this,
        [this, saving](const QString &file) { saving ? exportTo(file) : importFrom(file); }, Qt::QueuedConnection);
    // open() shows the dialog window-modal and returns at once; the result comes only through
    // fileSelected.
    m_dialog->open();
}

void CalendarMenu::exportTo(const QString &file)
{
    try {
        // Checked before the export is built, so a closed database ends in the error box with no
        // file written.
        if (m_table() == nullptr)
            throw tockly::DatabaseError("数据库连接失败!");
        tockly::calendar::EventWriter writer{
            tockly::calendar::LocalZone::Computer(), tockly::calendar::ExportOptions{m_clock.now(), 10, false}};
        const tockly::calendar::ExportResult result = tockly::calendar::ExportTasks(*m_table(), false, writer);
        // The text is complete before the file is touched, so a failure while building it leaves
        // any existing file as it was.
        tockly::AtomicFile::replace(file.toStdString(), result.text);
        QString message = QStringLiteral("已导出 %1 个任务。").arg(result.written);
        for (const std::string &note : result.notes)
            message += QStringLiteral("\n未导出：") + text(note);
        platform::MessageBox::ShowMessage(m_window, message);
    } catch (const std::exception &error) {
        platform::MessageBox::ShowError(m_window, QStringLiteral("导出日历失败：") + text(error.what()));
    }
}

void CalendarMenu::importFrom(const QString &file)
{
    // Declared outside the try so the message can be built after it, where only the success path
    // arrives.
    tockly::calendar::ImportResult result;
    std::vector<std::string> dropped;
    std::vector<std::string> notes;
    try {
        if (m_table() == nullptr)
            throw tockly::DatabaseError("数据库连接失败!");
        const tockly::DateTime now = m_clock.now();
        const std::string bytes = tockly::calendar::ReadCalendarFile(file.toStdString());
        const tockly::calendar::ParsedCalendar parsed = tockly::calendar::ParseCalendar(bytes, file.toStdString());
        const tockly::calendar::CalendarReading reading
            = tockly::calendar::TasksFromCalendar(parsed.root.get(), tockly::calendar::ImportOptions{now, false});
        // The write through the shared writer comes only after reading, parsing and conversion
        // have all succeeded.
        result = m_writes.importCalendar(reading);
        // Copied only after the import returned; a throw before this returns early and shows only
        // the error.
        dropped = parsed.dropped;
        notes = reading.notes;
    } catch (const std::exception &error) {
        platform::MessageBox::ShowError(m_window, QStringLiteral("导入日历失败，未写入任何任务：") + text(error.what()));
        return;
    }
    // Counts first, then one line per dropped entry, per note from the reading, and per task the
    // import says will not ring.
    QString message = QStringLiteral("已导入 %1 个提醒，%2 个已存在。").arg(result.added).arg(result.alreadyThere);
    for (const std::string &what : dropped)
        message += QStringLiteral("\n无法读取，已略过：") + text(what);
    // What the reading passed over or rings otherwise than the file might suggest.
    for (const std::string &what : notes)
        message += QStringLiteral("\n说明：") + text(what);
    for (const std::string &what : result.notes)
        message += QStringLiteral("\n不会提醒：") + text(what);
    // Switched-off tasks are listed as "[stored kind name]" followed by the title, so the user can
    // find and re-enable them.
    if (!result.switchedOff.empty()) {
        message += QStringLiteral("\n以下程序和关机任务已停用，请在列表中修改后启用：");
        for (const tockly::Task &task : result.switchedOff)
            message += QStringLiteral("\n[") + text(std::string(tockly::Describe(*task.kind).storedName))
                + QStringLiteral("]") + text(task.title);
    }
    platform::MessageBox::ShowMessage(m_window, message);
}
