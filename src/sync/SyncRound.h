#pragma once

// One round of two-way sync between the task database of a program folder and
// one calendar collection. First what the server changed comes in (the
// changes since the last sync token where the server offers sync-collection,
// else the items whose ETag differs), then what changed here goes up: new
// tasks with If-None-Match, changed ones with If-Match, deleted ones deleted
// with If-Match. Only tasks that came from or went to this collection are
// touched.
//
// Nothing is lost: a task changed here and on the server keeps both versions
// (the server's in place, ours as a new task titled "(冲突)" that goes up as
// well), and a change against a deletion keeps the change. Each item is
// written here in one transaction together with what the sync remembers of
// it, and a new item's href is remembered before it is sent, so a round
// stopped anywhere (a failure, kill -9) loses and doubles nothing: the next
// round finishes the work.

#include <atomic>
#include <string>

#include <QString>
#include <QUrl>

#include "caldav/CalDavClient.h"
#include "lunar/DateText.h"
#include "store/CalendarLinkTable.h"
#include "store/SyncStateTable.h"
#include "store/TaskTable.h"
#include "sync/ItemMapping.h"

namespace tockly::sync {

struct SyncOutcome {
    int received{0};      // tasks made or changed here from the server
    int removedHere{0};   // tasks deleted here because the server deleted them
    int sent{0};          // items written to the server
    int removedThere{0};  // items deleted on the server
    int conflicts{0};     // copies kept as "(冲突)"
    int unreadable{0};    // items left alone because they do not read
    int requests{0};      // HTTP requests the round sent
    bool stopped{false};  // asked to stop before it was done
    std::string summary() const;  // "同步完成：…", or "同步中断：…" when stopped
};

class SyncRound final {
public:
    SyncRound(TaskTable &tasks, caldav::CalDavClient &client, QUrl calendar, const ItemMapping &mapping,
        DateTime now);

    // Throws CalDavError, DatabaseError; what was done before stays done.
    SyncOutcome run();

    // The round ends between two items once `stop` is set (the program ends).
    void stopWhen(const std::atomic_bool &stop) { m_stop = &stop; }

private:
    void receive();
    void send();
    void applyItem(const caldav::CalendarItem &item);
    void leaveUnreadable(const caldav::CalendarItem &item);
    void applyRemoval(const std::string &href);
    void sendTask(const TaskRecord &task, SyncItem item);
    void removeThere(const SyncItem &item);
    void refetch(const std::string &href);
    std::int64_t writeTask(std::int64_t id, const TaskRecord &task);
    void keepConflictCopy(const TaskRecord &local);
    SyncItem newItem(const TaskRecord &task);
    void link(std::int64_t taskId, const std::string &uid);
    bool stopping();

    TaskTable &m_tasks;
    SyncStateTable m_state;
    CalendarLinkTable m_links;
    caldav::CalDavClient &m_client;
    QUrl m_calendar;
    const ItemMapping &m_mapping;
    DateTime m_now;
    SyncOutcome m_outcome;
    const std::atomic_bool *m_stop{nullptr};
};

// Whether a round has something to send: a task never sent, or changed or
// deleted since its last sync. Reads the database only. Throws DatabaseError.
bool LocalChangesWaiting(TaskTable &tasks);

}  // namespace tockly::sync
