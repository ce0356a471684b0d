#pragma once

// The file dialog's list of programs: folders and the files the user may run.
// Programs here rarely carry a name pattern, so the dialog's name filters
// cannot pick them out.

#include <QSortFilterProxyModel>

class ProgramFileFilter final : public QSortFilterProxyModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgramFileFilter)

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // On: only folders and runnable files are listed; off: everything.
    void setProgramsOnly(bool programsOnly);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_programsOnly{true};
};
