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
//
// Items are read and written by the one calendar mapping: another program's
// item is kept whole (KeptItemTable) and a change made here goes up as that
// item with only the change; one of ours in a form no longer written goes up
// again once in today's.

#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include <QString>
#include <QUrl>

#include "caldav/CalDavClient.h"
#include "lunar/DateText.h"
#include "calendar/ItemMapping.h"
#include "store/CalendarLinkTable.h"
#include "store/KeptItemTable.h"
#include "store/SyncStateTable.h"
#include "store/TaskTable.h"

namespace tockly::sync {

// What a round does when the server lost more of the calendar's tasks than
// the safety rule lets go: holds them (the user is asked), deletes them here
// (the user accepted), or sends them back up as new items.
enum class MassDeletion { Hold, Accept, SendBack };

struct SyncOutcome {
    int received{0};      // tasks made or changed here from the server
    int removedHere{0};   // tasks deleted here because the server deleted them
    int sent{0};          // items written to the server
    int removedThere{0};  // items deleted on the server
    int conflicts{0};     // copies kept as "(冲突)"
    int unreadable{0};    // items left alone because they do not read
    int requests{0};      // HTTP requests the round sent
    int ignored{0};       // hrefs in the server's answers outside the calendar
    int held{0};          // deletions here held back until the user accepts them
    int heldOf{0};        // the calendar's tasks here
    bool stopped{false};  // asked to stop before it was done
    bool timedOut{false}; // the round's deadline passed before it was done
    std::vector<std::string> dropped;  // "href:line: what" left out of items that were read
    // "同步完成：…"; "同步中断…" or "同步超时…" when stopped; "同步暂停：…" when held
    std::string summary() const;
};

class SyncRound final {
public:
    SyncRound(TaskTable &tasks, caldav::CalDavClient &client, QUrl calendar, const calendar::ItemMapping &mapping,
        DateTime now);

    // Throws CalDavError, DatabaseError; what was done before stays done.
    SyncOutcome run();

    // The round ends between two items once `stop` is set (the program ends).
    void stopWhen(const std::atomic_bool &stop) { m_stop = &stop; }
    // Past `deadline` the round ends between two items, keeping the former sync token.
    void finishBy(std::chrono::steady_clock::time_point deadline) { m_deadline = deadline; }
    // What to do with deletions past the safety rule (the user's answer).
    void onMassDeletion(MassDeletion choice) { m_massDeletion = choice; }

private:
    struct Listing {
        std::vector<caldav::ItemVersion> changed;
        QStringList removed;
        QString token;
        QString ctag;
        bool full{false};  // every item of the calendar is in `changed`
    };
    Listing list(const SyncCollectionMarks &marks);
    void receive();
    void beforeWriting();
    bool holdDeletions(const std::map<std::string, SyncItem> &known, QStringList &removed);
    std::optional<SyncItem> adoptOrphan(const std::string &href, const std::string &uid);
    void send();
    void applyItem(const caldav::CalendarItem &item);
    void leaveUnreadable(const caldav::CalendarItem &item);
    void applyRemoval(const std::string &href);
    void sendTask(const Task &task, SyncItem item);
    void removeThere(const SyncItem &item);
    void refetch(const std::string &href);
    std::int64_t writeTask(std::int64_t id, Task task);
    // The other program's item the task points into, when it is kept whole.
    std::optional<calendar::KeptOrigin> keptOrigin(std::int64_t taskId);
    void keepConflictCopy(const Task &local);
    SyncItem newItem(const Task &task);
    void link(std::int64_t taskId, const std::string &uid);
    bool stopping();

    TaskTable &m_tasks;
    SyncStateTable m_state;
    CalendarLinkTable m_links;
    KeptItemTable m_kept;
    caldav::CalDavClient &m_client;
    QUrl m_calendar;
    const calendar::ItemMapping &m_mapping;
    DateTime m_now;
    SyncOutcome m_outcome;
    const std::atomic_bool *m_stop{nullptr};
    std::chrono::steady_clock::time_point m_deadline{std::chrono::steady_clock::time_point::max()};
    MassDeletion m_massDeletion{MassDeletion::Hold};
    // Items we knew that the calendar no longer lists by their hrefs, while it
    // is taken for a new one: recognised by UID, else forgotten (their tasks go up again).
    std::map<std::string, std::string> m_orphans;  // UID -> href
    // An item kept whole was read or written: the moments of the tasks that
    // ring on their items are refreshed at the round's end.
    bool m_keptChanged{false};
    bool m_writing{false};  // this round has written to the calendar
};

// Whether a round has something to send: a task never sent, or changed or
// deleted since its last sync. Reads the database only. Throws DatabaseError.
bool LocalChangesWaiting(TaskTable &tasks);

}  // namespace tockly::sync
