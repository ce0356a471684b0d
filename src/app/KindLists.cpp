/*
 * Keeps the five kind lists of the main window's layout filled from the engine's open task table.
 * For each kind it remembers the status of its last query (0 active, 1 expired), so a later reopen
 * repeats that status. Actions the user starts run inside the error box's guard, while the quiet
 * variants swallow database errors. The row acted on comes from the page's grid, else row 0. The
 * countdown list also gets its time-left text from the engine, one row at a time.
 */
#include "app/KindLists.h"

#include <exception>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

#include "app/MainWindowLayout.h"
#include "app/StandardErrorBox.h"
#include "app/TaskListModel.h"
#include "engine/ReminderEngine.h"
#include "scheduler/CountdownColumn.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace {

// The countdown list, whose time left is written each second.
constexpr int kCountdownKind = tockly::KindNumber(tockly::TaskKind::Countdown);
// The countdown list's column of the time left, bound to no field.
constexpr int kTimeLeftColumn = 3;

}  // namespace

KindLists::KindLists(MainWindowLayout &layout, ReminderEngine &engine, StandardErrorBox &errorBox)
    : m_layout(layout), m_engine(engine), m_errorBox(errorBox)
{
}

void KindLists::loadActive()
{
    try {
        // Each kind starts on its active view; a throw ends the loop, so the kinds after the
        // failing one stay unloaded.
        for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
            reload(0, tockly::KindNumber(kind.kind));
    } catch (const std::exception &) {
        // Silent: the lists stay empty and the editors refuse to save.
    }
}

void KindLists::reload(int status, int kindNumber)
{
    // m_status has five entries, so only kind numbers 0..4 pass; any other number is ignored
    // silently.
    if (kindNumber < 0 || kindNumber >= static_cast<int>(m_status.size()))
        return;
    // The status is stored before the query runs, and later reopens use it.
    m_status[static_cast<std::size_t>(kindNumber)] = status;
    m_layout.kindList(kindNumber).setTasks(m_engine.openTable().KindList(status, kindNumber));
    // Only reload touches the row buttons; reopen leaves them as they were.
    m_layout.updateRowButtons(kindNumber);
}

void KindLists::reopen(int kindNumber)
{
    if (kindNumber < 0 || kindNumber >= static_cast<int>(m_status.size()))
        return;
    const int status = m_status[static_cast<std::size_t>(kindNumber)];
    m_layout.kindList(kindNumber).setTasks(m_engine.openTable().KindList(status, kindNumber));
}

void KindLists::reopenQuietly(int kindNumber)
{
    try {
        reopen(kindNumber);
    } catch (const tockly::DatabaseError &) {
        // Silent like the write before it: the list shows the change at its next reload.
    }
}

void KindLists::reopenAllQuietly()
{
    for (const tockly::KindDescriptor &kind : tockly::kTaskKinds)
        reopenQuietly(tockly::KindNumber(kind.kind));
}

// After a save, the active view is shown again, or the list keeps whatever status it showed.
void KindLists::showSaved(int kindNumber, bool activeView)
{
    m_errorBox.guard([this, kindNumber, activeView] {
        if (activeView)
            reload(0, kindNumber);
        else
            reopen(kindNumber);
    });
}

void KindLists::statusChosen(int kindNumber, int item)
{
    // The chooser reports -1 when it has no current item; nothing is loaded then.
    if (item < 0)
        return;
    m_errorBox.guard([this, kindNumber, item] {
        reload(item, kindNumber);
        // Expired tasks are only looked at: no "新建" there. The quick-create buttons stay.
        if (const MainWindowLayout::KindPage *page = m_layout.kindPage(kindNumber))
            page->add->setEnabled(item == 0);
    });
}

std::optional<tockly::Task> KindLists::currentTask(int kindNumber) const
{
    const TaskListModel &rows = m_layout.kindList(kindNumber);
    // An empty list has no task, so task() is never called with row 0 of nothing.
    if (rows.rowCount() == 0)
        return std::nullopt;
    return rows.task(currentRow(kindNumber));
}

void KindLists::deleteCurrent(int kindNumber)
{
    m_errorBox.guard([this, kindNumber] {
        const TaskListModel &rows = m_layout.kindList(kindNumber);
        if (rows.rowCount() == 0)
            return;
        // If the delete throws, the list and the engine's grid are not reloaded; on success, both
        // are.
        m_engine.openTable().Delete(rows.task(currentRow(kindNumber)).id);
        reopen(kindNumber);
        m_engine.reloadGrid();
    });
}

void KindLists::showTimeLeft()
{
    TaskListModel &countdowns = m_layout.kindList(kCountdownKind);
    std::vector<tockly::CountdownRow> rows;
    // Gathers each countdown row's due text and stored calendar, repeat and time texts, in row
    // order, for the engine to convert.
    for (int row = 0; row < countdowns.rowCount(); ++row) {
        const tockly::Task &task = countdowns.task(row);
        const tockly::StoredTexts &texts = *task.stored;
        rows.push_back({task.dueText, texts.calendar, texts.repeat, texts.time});
    }
    const std::vector<std::optional<std::string>> texts = m_engine.timeLeft(rows);
    // A row whose result is empty keeps the text it already had; the rows after it are still
    // written.
    for (std::size_t row = 0; row < texts.size(); ++row) {
        if (const std::optional<std::string> &timeLeft = texts[row])
            countdowns.setUnboundText(static_cast<int>(row), kTimeLeftColumn, QString::fromStdString(*timeLeft));
    }
}

TaskListModel &KindLists::list(int kindNumber) const
{
    return m_layout.kindList(kindNumber);
}

int KindLists::currentRow(int kindNumber) const
{
    const MainWindowLayout::KindPage *page = m_layout.kindPage(kindNumber);
    const QModelIndex current = page != nullptr ? page->grid->currentIndex() : QModelIndex();
    // With no page or no selection, the first row is used, so "修改" and "删除" act on row 0.
    return current.isValid() ? current.row() : 0;
}
