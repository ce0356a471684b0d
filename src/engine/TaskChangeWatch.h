#pragma once

// Notices what other processes (`tockly`, a second writer of any kind) write
// to the task database while the program runs. check() compares SQLite's
// data version with the one last seen, when a cheaper look at the file's
// change counter says something was written; the scan calls it before every
// tick, so that it never acts on a row another process has deleted. Hidden
// in the tray the scan only wakes when a row comes due: a watch on the
// database file calls check() as soon as a write lands there, without waking
// the program when nothing is written.

#include <cstdint>
#include <optional>

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class TaskDatabase;

class TaskChangeWatch final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskChangeWatch)

public:
    explicit TaskChangeWatch(TaskDatabase &database, QObject *parent = nullptr);

    // Takes the open database's present state as seen and watches its file;
    // call it after each opening. Without an open database it does nothing.
    void start();

    // True, after emitting changed(), when another process has committed a
    // change since the last check. While another process holds the database
    // for a commit it answers false and looks again shortly.
    bool check();

signals:
    // Reload what shows or acts on the tasks: the upcoming grid, the lists.
    void changed();

private:
    void onFileChanged(const QString &path);

    TaskDatabase &m_database;
    QFileSystemWatcher m_watcher;
    QTimer m_retry;  // one shot: a check that found the database locked
    int m_retries{0};  // retries since the last check that could read
    std::optional<std::int64_t> m_seenVersion;
    std::optional<std::uint32_t> m_seenCounter;  // the header's change counter at the last full look
};
