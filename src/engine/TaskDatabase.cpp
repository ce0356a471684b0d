/*
 * Reopens the file; the old table goes first, so a throwing Open leaves none.
 */
#include "engine/TaskDatabase.h"

void TaskDatabase::Open()
{
    m_table.reset();
    m_table = tockly::TaskTable::Open(m_databaseFile);
}
