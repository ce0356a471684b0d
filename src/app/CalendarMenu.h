#pragma once

// The main menu's "导出日历…" and "导入日历…": a file dialog each (starting in
// the documents folder; the export suggests "Tockly2011-<date>.ics"), then the
// export of the task database (src/calendar) or the import through the one
// writer of tasks, and a message that says what was done or, naming the file
// and line, what failed.

#include <functional>

#include <QObject>
#include <QString>

class QFileDialog;
class QMenu;
class QWidget;
class TaskWrites;

namespace tockly {
class TaskTable;
}

namespace platform {
class Clock;
}

class CalendarMenu final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CalendarMenu)

public:
    // Adds the two items to `menu`; the dialogs and messages belong to
    // `window`. `table` gives the open task table to export, or nullptr;
    // `writes` imports.
    CalendarMenu(QMenu *menu, std::function<tockly::TaskTable *()> table, TaskWrites &writes,
        const platform::Clock &clock, QWidget *window);

    void exportTo(const QString &file);
    // Where both dialogs start: the user's documents folder, or the home
    // folder when there is none.
    static QString DocumentsFolder();
    void importFrom(const QString &file);

private:
    void openDialog(bool saving);

    std::function<tockly::TaskTable *()> m_table;
    TaskWrites &m_writes;
    const platform::Clock &m_clock;
    QWidget *m_window;
    QFileDialog *m_dialog{nullptr};
};
