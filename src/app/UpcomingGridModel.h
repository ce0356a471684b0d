#pragma once

// upcomingView's contents: a view of the core's upcoming grid, whose row 0
// becomes the header and rows 1.. the rows shown. It copies nothing; the
// grid's reloads reset it.

#include <QAbstractTableModel>

namespace tockly {
class UpcomingGrid;
}

class UpcomingGridModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpcomingGridModel)

public:
    UpcomingGridModel(tockly::UpcomingGrid &grid, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const tockly::UpcomingGrid &m_grid;
};
