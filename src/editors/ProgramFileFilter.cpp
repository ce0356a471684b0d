/*
 * Filters a file dialog's file system model down to folders and runnable files while the switch is
 * on.
 */
#include "editors/ProgramFileFilter.h"

#include <QFileSystemModel>

void ProgramFileFilter::setProgramsOnly(bool programsOnly)
{
    // An unchanged switch returns early, so the model is not filtered again for nothing.
    if (programsOnly == m_programsOnly)
        return;
    m_programsOnly = programsOnly;
    invalidateFilter();
}

bool ProgramFileFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Any source model other than QFileSystemModel passes every row unfiltered.
    if (!m_programsOnly || files == nullptr)
        return true;
    const QFileInfo file = files->fileInfo(files->index(sourceRow, 0, sourceParent));
    // Folders stay listed so the user can still move through the tree.
    return file.isDir() || file.isExecutable();
}
