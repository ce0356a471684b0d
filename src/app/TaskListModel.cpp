/*
 * Serves a kind list to its grid. Each column either reads one task field through its function or,
 * when that function is nullptr, shows a text kept per row and column. setTasks swaps in a whole
 * query result and empties those texts. setUnboundText fills one of them and repaints just that
 * cell. data and headerData answer only the display role, and headers also answer alignment
 * (centred).
 */
#include "app/TaskListModel.h"

#include <array>

#include "store/TaskRow.h"

namespace {

using tockly::Task;
using tockly::TextsOf;

// The list shows the texts as stored, also those that do not read.
constexpr auto kTaskname = [](const Task &task) { return task.title; };
constexpr auto kTasktime = [](const Task &task) { return task.dueText; };
constexpr auto kTasktimetype = [](const Task &task) { return TextsOf(task).calendar; };
constexpr auto kXhtype = [](const Task &task) { return TextsOf(task).repeat; };
constexpr auto kTasktemptime = [](const Task &task) { return TextsOf(task).time; };
constexpr auto kTaskdate = [](const Task &task) { return TextsOf(task).date; };
// The id becomes its decimal text, so id 42 shows as "42".
constexpr auto kId = [](const Task &task) { return std::to_string(task.id); };

// Widths are in pixels: the standard grid is 188+154+68 = 410 wide, and the countdown grid's shown
// columns 116+115+62+119 = 412.
constexpr std::array<TaskListColumn, 3> kStandardColumns{{
    {"任务名称", 188, kTaskname},
    {"到期时间", 154, kTasktime},
    {"时间类型", 68, kTasktimetype},
}};

// The hidden columns hold what the countdown timer reads.
constexpr std::array<TaskListColumn, 8> kCountdownColumns{{
    {"任务名称", 116, kTaskname},
    {"到期时间", 115, kTasktime},
    {"时间类型", 62, kTasktimetype},
    {"剩余时间", 119, nullptr},
    {"", 64, kId, true},
    {"", 64, kXhtype, true},
    {"", 64, kTasktemptime, true},
    {"", 64, kTaskdate, true},
}};

}  // namespace

TaskListModel::TaskListModel(std::span<const TaskListColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(columns)
{
}

std::span<const TaskListColumn> TaskListModel::StandardColumns()
{
    return kStandardColumns;
}

std::span<const TaskListColumn> TaskListModel::CountdownColumns()
{
    return kCountdownColumns;
}

void TaskListModel::setTasks(std::vector<tockly::Task> tasks)
{
    beginResetModel();
    m_tasks = std::move(tasks);
    // Gives one list per row with one empty string for every column, bound ones too, so data can
    // index any column number.
    m_unboundTexts.assign(m_tasks.size(), QStringList(static_cast<qsizetype>(m_columns.size())));
    endResetModel();
}

void TaskListModel::setUnboundText(int row, int column, const QString &text)
{
    // Cells out of range and bound columns are ignored, since a bound column always shows its task
    // field.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()
        || m_columns[static_cast<std::size_t>(column)].field != nullptr)
        return;
    m_unboundTexts[static_cast<std::size_t>(row)][column] = text;
    // Only this cell and the display role are signalled, so the view repaints one cell and not the
    // list.
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

int TaskListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_tasks.size());
}

int TaskListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const TaskListColumn &column = m_columns[static_cast<std::size_t>(index.column())];
    // The stored text, which is empty until the countdown timer writes it.
    if (column.field == nullptr)
        return m_unboundTexts[static_cast<std::size_t>(index.row())][index.column()];
    // The field's std::string is read as UTF-8 by fromStdString.
    return QString::fromStdString(column.field(task(index.row())));
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(m_columns[static_cast<std::size_t>(section)].header);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}
