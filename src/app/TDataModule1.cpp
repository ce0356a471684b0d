/*
 * Reopens the task table from m_databaseFile, releasing the old table first.
 */
#include "app/TDataModule1.h"

void TDataModule1::Open()
{
    m_table.reset();
    m_table = tockly::TaskTable::Open(m_databaseFile);
}
