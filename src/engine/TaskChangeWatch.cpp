#include "engine/TaskChangeWatch.h"

#include <QFileInfo>

#include "engine/TaskDatabase.h"
#include "store/TaskTable.h"

namespace {

// How soon a check that found the database locked looks again: a writer's
// commit holds the lock for milliseconds. A database that stays unreadable
// is left to the next tick or write, so that it does not wake a sleeping
// program ten times a second.
constexpr int kRetryMs = 100;
constexpr int kMostRetries = 20;

}  // namespace

TaskChangeWatch::TaskChangeWatch(TaskDatabase &database, QObject *parent) : QObject(parent), m_database(database)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &TaskChangeWatch::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TaskChangeWatch::onFileChanged);
}

void TaskChangeWatch::start()
{
    tockly::TaskTable *table = m_database.table();
    if (table == nullptr)
        return;
    // The counter first: a commit between the two reads then shows at the
    // next check. Without a version (a commit held the lock) no counter is
    // kept either, so that the next check asks SQLite.
    const std::optional<std::uint32_t> counter = table->ChangeCounter();
    m_seenVersion = table->DataVersion();
    m_seenCounter = m_seenVersion ? counter : std::nullopt;
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    m_watcher.addPath(QString::fromStdString(m_database.databaseFile().string()));
}

bool TaskChangeWatch::check()
{
    tockly::TaskTable *table = m_database.table();
    if (table == nullptr)
        return false;
    // Most ticks find the file as it was, which its header's change counter
    // tells with one read and no lock.
    const std::optional<std::uint32_t> counter = table->ChangeCounter();
    if (counter && counter == m_seenCounter)
        return false;
    const std::optional<std::int64_t> version = table->DataVersion();
    if (!version) {
        if (m_retries++ < kMostRetries)
            m_retry.start();
        return false;
    }
    m_retries = 0;
    m_seenCounter = counter;
    if (version == m_seenVersion)
        return false;
    // Unknown at start (the database was locked then) counts as changed: one
    // reload too many is harmless, one too few loses a reminder.
    m_seenVersion = version;
    emit changed();
    return true;
}

void TaskChangeWatch::onFileChanged(const QString &path)
{
    // A file replaced by a rename is no longer watched: watch the new one.
    if (!m_watcher.files().contains(path) && QFileInfo::exists(path))
        m_watcher.addPath(path);
    check();
}
