/*
 * Adapts the core's upcoming grid to a Qt table model: grid row 0 feeds the horizontal header and
 * grid rows 1 onward feed the view's rows, so model row r always reads grid row r + 1. Nothing is
 * cached; every call reads the grid as it is now.
 */
#include "app/UpcomingGridModel.h"

#include "store/UpcomingGrid.h"

UpcomingGridModel::UpcomingGridModel(tockly::UpcomingGrid &grid, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid)
{
    // A reload gives no detail of what changed, so the whole model is reset and attached views
    // query rows, cells and headers again.
    grid.addReloadListener([this] {
        beginResetModel();
        endResetModel();
    });
}

int UpcomingGridModel::rowCount(const QModelIndex &parent) const
{
    // The grid's header row is not counted: a grid holding only its header row gives zero rows.
    return parent.isValid() ? 0 : m_grid.rowCount() - 1;
}

int UpcomingGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : tockly::kUpcomingColumns;
}

QVariant UpcomingGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_grid.cell(index.column(), index.row() + 1));
    // A task that rings on its calendar item shows its next ring; its rule in words on hover.
    if (role == Qt::ToolTipRole && index.column() == tockly::kDueTextColumn && m_grid.row(index.row() + 1).rings)
        return QString::fromStdString(m_grid.task(index.row() + 1).dueText);
    return {};
}

QVariant UpcomingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(m_grid.cell(section, 0));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}
