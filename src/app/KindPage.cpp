/*
 * Shows one task kind as a page whose controls are built only when it is first opened. The
 * constructor makes just the list model, with countdown columns when the kind has a time left, and
 * the web panel's host. opened() builds the chooser, buttons and grid once. Rows come only through
 * the reader, called with the page's remembered status. The page writes nothing: it emits signals
 * with the current task, and failed when a chooser query throws. Before the first opening, load
 * and reopen still fill the model, and button updates are skipped because there is no grid yet.
 */
#include "app/KindPage.h"

#include <exception>
#include <span>

#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>

#include "app/PageParts.h"
#include "app/TaskListModel.h"
#include "app/TaskListView.h"
#include "platform/Utf8Text.h"
#include "store/TaskTable.h"

namespace {

using platform::FromUtf8;

// The countdown list's column of the time left, bound to no field.
constexpr int kTimeLeftColumn = 3;

const tockly::KindPageLook &look(tockly::TaskKind kind)
{
    return tockly::Describe(kind).page;
}

// Object names are the kind's prefix followed by the suffix, for example the prefix plus
// "addButton".
QString name(tockly::TaskKind kind, const char *suffix)
{
    return FromUtf8(look(kind).prefix) + FromUtf8(suffix);
}

}  // namespace

KindPage::KindPage(tockly::TaskKind kind, ListReader read, QWidget *parent)
    : QWidget(parent),
      m_kind(kind),
      m_read(std::move(read)),
      m_list(new TaskListModel(
          tockly::Describe(kind).timeLeft ? TaskListModel::CountdownColumns() : TaskListModel::StandardColumns(), this))
{
    // The web panels are made half a second after the window shows, on every page.
    MakePanel(this, FromUtf8(look(kind).webPanel), kWebPanelPlace);
}

void KindPage::load(int status)
{
    // The status is kept for reopen, which repeats the last query without touching the buttons.
    m_status = status;
    m_list->setTasks(m_read(status));
    updateRowButtons();
}

void KindPage::reopen()
{
    m_list->setTasks(m_read(m_status));
}

std::optional<tockly::Task> KindPage::currentTask() const
{
    if (m_list->rowCount() == 0)
        return std::nullopt;
    // Before the grid exists, or with no selection, the first row is the current one.
    const QModelIndex current = m_grid != nullptr ? m_grid->currentIndex() : QModelIndex();
    return m_list->task(current.isValid() ? current.row() : 0);
}

std::optional<int> KindPage::timeLeftColumn() const
{
    return tockly::Describe(m_kind).timeLeft ? std::optional(kTimeLeftColumn) : std::nullopt;
}

void KindPage::opened()
{
    // The null grid marks a page not yet built, so later calls do nothing.
    if (m_grid == nullptr)
        buildControls();
}

void KindPage::buildControls()
{
    const tockly::KindPageLook &page = look(m_kind);
    m_chooser = new QComboBox(this);
    m_chooser->setObjectName(FromUtf8(page.chooser));
    m_chooser->setGeometry(9, 11, 81, 22);
    m_chooser->addItems({QStringLiteral("有效任务"), QStringLiteral("过期任务")});
    // A combo box's name is its current item: what it is goes in the description.
    m_chooser->setAccessibleDescription(QStringLiteral("显示的任务：有效任务或过期任务"));
    // activated fires only on a choice by the user, not when the index is set in code.
    connect(m_chooser, &QComboBox::activated, this, &KindPage::onStatusChosen);

    m_add = MakeButton(this, name(m_kind, "addButton"), "新建", {page.addX, 9, 75, 27});
    m_edit = MakeButton(this, name(m_kind, "editButton"), "修改", {page.editX, 9, 75, 27});
    // "删除" sits at the same place on every page; "新建" and "修改" take their x from the kind table.
    m_delete = MakeButton(this, name(m_kind, "delButton"), "删除", {347, 9, 75, 27});
    connect(m_add, &QPushButton::clicked, this, &KindPage::addRequested);
    connect(m_edit, &QPushButton::clicked, this, &KindPage::askToChange);
    // With an empty list there is no task, so nothing is emitted.
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (const std::optional<tockly::Task> task = currentTask())
            emit deleteRequested(*task);
    });
    if (page.opensNote) {
        QPushButton *open = MakeButton(this, QStringLiteral("OpenButton"), "桌面悬浮", {103, 9, 75, 27});
        connect(open, &QPushButton::clicked, this, &KindPage::noteRequested);
    }

    m_grid = new TaskListView(this);
    SetUpGrid(m_grid, name(m_kind, "StringGrid"), {8, 42, 414, 184}, m_list, page.scrollBars);
    QFont headerFont = m_grid->horizontalHeader()->font();
    headerFont.setBold(true);
    m_grid->horizontalHeader()->setFont(headerFont);
    const std::span<const TaskListColumn> columns = m_list->columns();
    // Widths and hidden flags come from the model's column table, matched index by index.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        m_grid->setColumnWidth(static_cast<int>(column), columns[column].width);
        m_grid->setColumnHidden(static_cast<int>(column), columns[column].hidden);
    }
    m_grid->setAccessibleName(FromUtf8(tockly::Describe(m_kind).pageCaption) + QStringLiteral("列表"));
    m_grid->setAccessibleDescription(QStringLiteral("回车键修改选中的任务，Delete 键删除"));
    // A double click anywhere and Enter both lead to the same request as "修改".
    for (const auto signal : {&TaskListView::doubleClickedAnywhere, &TaskListView::enterPressed})
        connect(m_grid, signal, this, &KindPage::askToChange);

    AddDescription(this, page.description.data());
    // The buttons match a list that load or reopen may already have filled before the first
    // opening.
    updateRowButtons();
    // Made while the page is on the screen: shown like the rest of it.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->show();
}

void KindPage::onStatusChosen(int item)
{
    if (item < 0)
        return;
    try {
        load(item);
    } catch (const std::exception &error) {
        // A query failure is passed on as a message, and the "新建" button is left as it was.
        emit failed(QString::fromUtf8(error.what()));
        return;
    }
    // Expired tasks are only looked at: no "新建" there. The quick-create buttons stay.
    m_add->setEnabled(item == 0);
}

void KindPage::updateRowButtons()
{
    if (m_grid == nullptr)
        return;
    // Both row buttons follow whether the list has any row.
    const bool anyRow = m_list->rowCount() > 0;
    m_edit->setEnabled(anyRow);
    m_delete->setEnabled(anyRow);
}

void KindPage::askToChange()
{
    if (const std::optional<tockly::Task> task = currentTask())
        emit changeRequested(*task);
}
