#include "sync/SyncRound.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "caldav/CalDavError.h"
#include "calendar/CalendarError.h"
#include "calendar/ItemMoments.h"
#include "calendar/ItemUid.h"
#include "calendar/TextShape.h"
#include "store/RingMomentTable.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"

namespace tockly::sync {

namespace {

using caldav::CalDavError;
using caldav::FailureKind;

constexpr std::string_view kConflictMark = " (冲突)";
// The summary is one line: the first few of what was left out of items, then their number.
constexpr std::size_t kDroppedShown = 3;

std::string toStd(const QString &text)
{
    return text.toStdString();
}

QString toQt(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string uidOf(const QByteArray &data)
{
    return calendar::UidOfItem(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

// A UID that can stand as it is in an item's file name.
bool plainName(const std::string &uid)
{
    return std::ranges::all_of(uid, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '@';
    });
}

std::string momentOf(const Task &task)
{
    return task.date && task.time ? FormatDateTime({*task.date, *task.time}) : std::string();
}

}  // namespace

std::string SyncOutcome::summary() const
{
    if (held > 0)
        return "同步暂停：服务器上已没有本机 " + std::to_string(heldOf) + " 项任务中的 " + std::to_string(held)
            + " 项（日历被清空了？），本机一项也没有删除。请在“日历同步”页选择删除或发回服务器，或运行 tockly sync "
              "--accept-deletions（删除）或 --send-back（发回）";
    std::string line = (timedOut ? "同步超时，其余下次完成：收到 " : stopped ? "同步中断，其余下次完成：收到 " : "同步完成：收到 ")
        + std::to_string(received) + " 项，发出 " + std::to_string(sent) + " 项，删除 "
        + std::to_string(removedHere + removedThere) + " 项，冲突 " + std::to_string(conflicts) + " 项";
    if (unreadable > 0)
        line += "，" + std::to_string(unreadable) + " 项无法读取（留在服务器上未动）";
    if (!dropped.empty()) {
        line += "，略过了无法读取的内容：";
        for (std::size_t i = 0; i < std::min(dropped.size(), kDroppedShown); ++i)
            line += (i > 0 ? "；" : "") + dropped[i];
        if (dropped.size() > kDroppedShown)
            line += "（共 " + std::to_string(dropped.size()) + " 处）";
    }
    if (ignored > 0)
        line += "，忽略了回答中 " + std::to_string(ignored) + " 个不属于该日历的地址";
    return line;
}

SyncRound::SyncRound(TaskTable &tasks, caldav::CalDavClient &client, QUrl calendar,
    const calendar::ItemMapping &mapping, DateTime now)
    : m_tasks(tasks)
    , m_state(tasks)
    , m_links(tasks)
    , m_kept(tasks)
    , m_client(client)
    , m_calendar(std::move(calendar))
    , m_mapping(mapping)
    , m_now(now)
{
}

SyncOutcome SyncRound::run()
{
    const int before = m_client.requestsSent();
    const int ignoredBefore = m_client.hrefsIgnored();
    receive();
    if (m_outcome.held == 0 && !stopping())
        send();
    if (m_keptChanged) {
        for (std::string &note : calendar::RefreshItemMoments(m_tasks, m_now))
            m_outcome.dropped.push_back(std::move(note));
    }
    m_outcome.stopped = stopping();
    m_outcome.requests = m_client.requestsSent() - before;
    m_outcome.ignored = m_client.hrefsIgnored() - ignoredBefore;
    return m_outcome;
}

SyncRound::Listing SyncRound::list(const SyncCollectionMarks &marks)
{
    Listing listing;
    if (!marks.syncToken.empty()) {
        // Whether anything changed at all is the cheaper question for the
        // server (Radicale: the calendar's ETag, against the history of every
        // item for a token), so a quiet round asks it alone. The getctag kept
        // is the one from before the listing, so a change after it is seen
        // next time; a round that writes forgets it (beforeWriting).
        try {
            listing.ctag = m_client.ctag(m_calendar);
            if (!listing.ctag.isEmpty() && listing.ctag == toQt(marks.ctag)) {
                listing.token = toQt(marks.syncToken);
                return listing;
            }
        } catch (const CalDavError &error) {
            if (error.kind() == FailureKind::Stopped || stopping())
                throw;
            listing.ctag.clear();  // what changed is asked all the same
        }
        // A server that gave a token offers sync-collection: one request for what changed.
        try {
            caldav::ItemChanges changes = m_client.changesSince(m_calendar, toQt(marks.syncToken));
            listing.changed = std::move(changes.changed);
            listing.removed = changes.removed;
            listing.token = changes.syncToken;
            return listing;
        } catch (const CalDavError &error) {
            // Whatever the server says to our token (forgotten, the calendar
            // made again, an error of its own), one full listing by ETag follows.
            if (error.kind() == FailureKind::Stopped || stopping())
                throw;
        }
        const caldav::CollectionState server = m_client.state(m_calendar);
        listing.changed = m_client.listItems(m_calendar);
        listing.token = server.offersSyncCollection ? server.syncToken : QString();
        listing.ctag = server.ctag;
        listing.full = true;
        return listing;
    }
    const caldav::CollectionState server = m_client.state(m_calendar);
    listing.ctag = server.ctag;
    if (server.offersSyncCollection) {
        caldav::ItemChanges all = m_client.changesSince(m_calendar, QString());
        listing.changed = std::move(all.changed);
        listing.token = all.syncToken;
        listing.full = true;
    } else if (marks.ctag.empty() || server.ctag != toQt(marks.ctag)) {
        listing.changed = m_client.listItems(m_calendar);
        listing.full = true;
    }
    return listing;
}

// Our own writes change the calendar's getctag after the one kept, and
// another client may undo them so that it reads as kept again: forgotten
// before the first write, it cannot hide what changed since the token.
void SyncRound::beforeWriting()
{
    if (std::exchange(m_writing, true))
        return;
    std::optional<SyncCollectionMarks> marks = m_state.collection();
    if (marks && !marks->ctag.empty()) {
        marks->ctag.clear();
        m_state.setCollection(*marks);
    }
}

bool SyncRound::holdDeletions(const std::map<std::string, SyncItem> &known, QStringList &removed)
{
    if (m_massDeletion == MassDeletion::Accept)
        return false;
    int here = 0;
    for (const auto &[href, item] : known)
        here += item.taskId != 0 && m_tasks.ReadTask(item.taskId) ? 1 : 0;
    int deleting = 0;
    for (const QString &href : removed) {
        const auto found = known.find(toStd(href));
        if (found == known.end() || found->second.taskId == 0)
            continue;
        const std::optional<Task> local = m_tasks.ReadTask(found->second.taskId);
        deleting += local && SyncedCopy(*local) == found->second.synced ? 1 : 0;
    }
    // All of them, or more than half: rather a calendar emptied by mistake than the user's intent.
    if (deleting == 0 || 2 * deleting <= here)
        return false;
    if (m_massDeletion == MassDeletion::SendBack) {
        // Forgotten as items, the tasks go up again.
        for (const QString &href : std::exchange(removed, {})) {
            const SyncItem &item = known.at(toStd(href));
            m_orphans.emplace(item.uid, item.href);
        }
        return false;
    }
    m_outcome.held = deleting;
    m_outcome.heldOf = here;
    return true;
}

void SyncRound::receive()
{
    const std::string url = toStd(m_calendar.toString(QUrl::FullyEncoded));
    const std::optional<SyncCollectionMarks> former = m_state.collection();
    // Set up again under another address (the server by another name, or
    // another calendar): listed in full, our items recognised there.
    const bool moved = former && former->url != url;
    const SyncCollectionMarks marks = former && !moved ? *former : SyncCollectionMarks{url, "", ""};
    std::map<std::string, SyncItem> known;
    for (SyncItem &item : m_state.items())
        known.emplace(item.href, std::move(item));

    Listing listing = list(marks);
    if (listing.full) {
        // Every item was listed: what we know and the server no longer has is gone
        // from there, unless the calendar is a new one to us.
        std::set<std::string> listed;
        for (const caldav::ItemVersion &version : listing.changed)
            listed.insert(toStd(version.href));
        std::vector<std::pair<std::string, std::string>> missing;  // href, UID
        bool anyListed = false;
        for (const auto &[href, item] : known) {
            if (item.etag.empty())
                continue;
            if (listed.contains(href))
                anyListed = true;
            else
                missing.emplace_back(href, item.uid);
        }
        // None of the items we know is there: the calendar was made again (or
        // is another one), and our tasks go up to it instead of being deleted.
        const bool madeAgain = !missing.empty() && !anyListed;
        for (const auto &[href, uid] : missing) {
            if (moved || madeAgain)
                m_orphans.emplace(uid, href);
            else
                listing.removed.append(toQt(href));
        }
    }
    if (holdDeletions(known, listing.removed))
        return;

    QStringList wanted;
    for (const caldav::ItemVersion &version : listing.changed) {
        const auto found = known.find(toStd(version.href));
        if (found == known.end() || found->second.etag != toStd(version.etag))
            wanted.append(version.href);
    }
    // Stopped in between, the round keeps the former token: the next round
    // lists again what this one did not get to.
    std::map<QString, QString> listedEtags;
    for (const caldav::ItemVersion &version : listing.changed)
        listedEtags.emplace(version.href, version.etag);
    for (caldav::CalendarItem &item : m_client.fetch(m_calendar, wanted)) {
        if (stopping())
            return;
        // An answer cut at the limit names no ETag: the listing's keeps it from being fetched again.
        if (item.etag.isEmpty() && listedEtags.contains(item.href))
            item.etag = listedEtags.at(item.href);
        applyItem(item);
    }
    for (const auto &[uid, href] : m_orphans)
        m_state.forget(href);  // its task, if any, goes up as a new item
    m_orphans.clear();
    for (const QString &href : listing.removed) {
        if (stopping())
            return;
        applyRemoval(toStd(href));
    }
    // A quiet round writes nothing here: no commit to wait for.
    const SyncCollectionMarks after{url, toStd(listing.token), toStd(listing.ctag)};
    if (!former || after != *former)
        m_state.setCollection(after);
}

std::optional<SyncItem> SyncRound::adoptOrphan(const std::string &href, const std::string &uid)
{
    const auto found = m_orphans.find(uid);
    if (found == m_orphans.end())
        return std::nullopt;
    std::optional<SyncItem> item = m_state.itemByHref(found->second);
    m_state.forget(found->second);
    m_orphans.erase(found);
    if (item)
        item->href = href;
    return item;
}

std::int64_t SyncRound::writeTask(std::int64_t id, Task task)
{
    const std::optional<Task> existing = id != 0 ? m_tasks.ReadTask(id) : std::nullopt;
    if (existing && task.kind && existing->kind == task.kind) {
        task.id = id;
        m_tasks.Update(task);
    } else {
        if (existing)
            m_tasks.Delete(id);
        task.id = m_tasks.Insert(task);
    }
    if (!task.active)
        m_tasks.Expire(task.id);
    return task.id;
}

void SyncRound::keepConflictCopy(const Task &local)
{
    Task copy = local;
    copy.title += kConflictMark;
    writeTask(0, copy);
    ++m_outcome.conflicts;
}

bool SyncRound::stopping()
{
    if (!m_outcome.timedOut && std::chrono::steady_clock::now() >= m_deadline)
        m_outcome.timedOut = true;
    return m_outcome.timedOut || (m_stop != nullptr && m_stop->load());
}

void SyncRound::link(std::int64_t taskId, const std::string &uid)
{
    // A task read from another calendar's item keeps that link: importing
    // the item again must still find it.
    if (!m_links.LinkOf(taskId))
        m_links.Save({taskId, uid, "", false});
}

std::optional<calendar::KeptOrigin> SyncRound::keptOrigin(std::int64_t taskId)
{
    const std::optional<CalendarLink> known = m_links.LinkOf(taskId);
    if (!known || known->occurrence)
        return std::nullopt;
    const std::optional<KeptItem> kept = m_kept.item(known->uid);
    if (!kept)
        return std::nullopt;
    return calendar::KeptOrigin{kept->text, known->moment};
}

SyncItem SyncRound::newItem(const Task &task)
{
    const std::optional<CalendarLink> known = m_links.LinkOf(task.id);
    // The whole item goes up under its own UID: ours, or another program's kept whole.
    const bool whole = known && (known->moment.empty() || keptOrigin(task.id));
    const std::string uid = whole ? known->uid : calendar::NewUid();
    link(task.id, uid);
    const std::string name = plainName(uid) ? uid : calendar::NewUid();
    return {toStd(m_calendar.path(QUrl::FullyDecoded)) + name + ".ics", uid, task.id, "", ""};
}

void SyncRound::leaveUnreadable(const caldav::CalendarItem &item)
{
    ++m_outcome.unreadable;
    const std::string href = toStd(item.href);
    m_tasks.Transaction([&] {
        std::optional<SyncItem> known = m_state.itemByHref(href);
        if (!known)
            known = adoptOrphan(href, uidOf(item.data));
        const std::optional<Task> local
            = known && known->taskId != 0 ? m_tasks.ReadTask(known->taskId) : std::nullopt;
        if (local) {
            // The item keeps the ETag we knew, so that any write of ours over
            // the new version is refused (If-Match); its task as it is here
            // counts as synced, so that no round waits to send it.
            known->synced = SyncedCopy(*local);
            m_state.save(*known);
            return;
        }
        m_state.save({href, known ? known->uid : uidOf(item.data), 0, toStd(item.etag), ""});
    });
}

void SyncRound::applyItem(const caldav::CalendarItem &item)
{
    const std::string href = toStd(item.href);
    calendar::ItemReading remote;
    try {
        // Bounded before libical reads it: an item past a bound is left as it is.
        if (item.tooLarge)
            throw calendar::CalendarError(href + ": is larger than " + std::to_string(caldav::kLargestItem / 1024) + " KiB");
        calendar::CheckShape(std::string_view(item.data.constData(), static_cast<std::size_t>(item.data.size())),
            calendar::kItemShape, href);
        remote = m_mapping.TaskOf(item.data.toStdString(), href, m_now);
    } catch (const calendar::CalendarError &) {
        leaveUnreadable(item);
        return;
    } catch (const ConversionError &) {
        leaveUnreadable(item);
        return;
    }
    m_outcome.dropped.insert(m_outcome.dropped.end(), remote.dropped.begin(), remote.dropped.end());
    m_tasks.Transaction([&] {
        std::optional<SyncItem> known = m_state.itemByHref(href);
        if (!known)
            known = adoptOrphan(href, remote.uid);
        if (known && known->etag.empty()) {
            // Our own write of a round stopped before it learned the ETag:
            // known now, and our version goes up over it.
            known->etag = toStd(item.etag);
            m_state.save(*known);
            return;
        }
        const std::optional<Task> local
            = known && known->taskId != 0 ? m_tasks.ReadTask(known->taskId) : std::nullopt;
        // An empty synced copy marks an item to be written again in today's
        // form: no change of the user's, the server's version wins.
        const bool changedHere = local && !known->synced.empty() && SyncedCopy(*local) != known->synced;
        if (changedHere)
            keepConflictCopy(*local);
        std::int64_t id = 0;
        if (remote.task) {
            id = writeTask(local ? local->id : 0, *remote.task);
            ++m_outcome.received;
        } else if (local && !changedHere) {
            m_tasks.Delete(local->id);  // the item no longer holds a reminder
            ++m_outcome.removedHere;
        }
        const std::optional<Task> written = id != 0 ? m_tasks.ReadTask(id) : std::nullopt;
        const std::string uid = known ? known->uid : remote.uid;
        if (remote.outside && written) {
            // Kept whole: a change made here goes back as this item with only that change.
            m_kept.keep({uid, item.data.toStdString()});
            m_links.Save({id, uid, remote.moment, false});
            if (remote.ringsOnItem)
                RingMomentTable(m_tasks).markRinging(id, remote.ruleWords);
            m_keptChanged = true;
        } else {
            m_kept.forget(uid);
        }
        if (written)
            link(id, uid);
        const bool again = written && remote.rewrite;
        m_state.save({href, uid, id, toStd(item.etag), written && !again ? SyncedCopy(*written) : std::string()});
    });
}

void SyncRound::applyRemoval(const std::string &href)
{
    m_tasks.Transaction([&] {
        const std::optional<SyncItem> known = m_state.itemByHref(href);
        if (!known)
            return;
        const std::optional<Task> local = known->taskId != 0 ? m_tasks.ReadTask(known->taskId) : std::nullopt;
        // A task changed here outlives the deletion there: forgotten as an
        // item, it goes up again as a new one.
        if (local && SyncedCopy(*local) == known->synced) {
            m_tasks.Delete(local->id);
            ++m_outcome.removedHere;
        }
        m_state.forget(href);
    });
}

void SyncRound::send()
{
    std::map<std::int64_t, SyncItem> byTask;
    for (SyncItem &item : m_state.items()) {
        if (item.taskId != 0)
            byTask.emplace(item.taskId, std::move(item));
    }
    for (const Task &task : m_tasks.AllTasks()) {
        if (stopping())
            return;
        const auto found = byTask.find(task.id);
        if (found == byTask.end()) {
            SyncItem item;
            m_tasks.Transaction([&] {
                item = newItem(task);
                m_state.save(item);  // remembered before it is sent: a new round never sends it twice
            });
            sendTask(task, item);
        } else {
            if (found->second.etag.empty() || SyncedCopy(task) != found->second.synced)
                sendTask(task, found->second);
            byTask.erase(found);
        }
    }
    for (const auto &[id, item] : byTask) {
        if (stopping())
            return;
        removeThere(item);
    }
}

bool LocalChangesWaiting(TaskTable &tasks)
{
    SyncStateTable state(tasks);
    std::map<std::int64_t, SyncItem> byTask;
    for (SyncItem &item : state.items()) {
        if (item.taskId != 0)
            byTask.emplace(item.taskId, std::move(item));
    }
    const std::vector<Task> all = tasks.AllTasks();
    if (all.size() != byTask.size())
        return true;  // a task never sent, or one deleted here
    return std::ranges::any_of(all, [&](const Task &task) {
        const auto found = byTask.find(task.id);
        return found == byTask.end() || found->second.etag.empty() || SyncedCopy(task) != found->second.synced;
    });
}

void SyncRound::sendTask(const Task &task, SyncItem item)
{
    const std::optional<calendar::KeptOrigin> kept = keptOrigin(task.id);
    const QByteArray data = QByteArray::fromStdString(m_mapping.ItemOf(task, item.uid, kept, m_now));
    const QString href = toQt(item.href);
    QString etag;
    beforeWriting();
    try {
        etag = m_client.put(m_calendar, href, data,
            item.etag.empty() ? std::nullopt : std::optional<QString>(toQt(item.etag)));
    } catch (const CalDavError &error) {
        if (error.kind() != FailureKind::PreconditionFailed)
            throw;
        if (item.etag.empty()) {
            // An earlier round's write that arrived before it was stopped:
            // take the server's version as known and write ours over it.
            const std::vector<caldav::CalendarItem> there = m_client.fetch(m_calendar, {href});
            if (there.empty() || uidOf(there.front().data) != item.uid)
                throw;
            etag = m_client.put(m_calendar, href, data, there.front().etag);
        } else {
            // Changed there since we last looked: settled as any change from there.
            refetch(item.href);
            return;
        }
    }
    if (etag.isEmpty()) {
        const std::vector<caldav::CalendarItem> there = m_client.fetch(m_calendar, {href});
        etag = there.empty() ? QString() : there.front().etag;
    }
    item.etag = toStd(etag);
    item.synced = SyncedCopy(task);
    m_tasks.Transaction([&] {
        m_state.save(item);
        if (kept) {
            // What went up is the kept item from now on, read at the task's moment.
            m_kept.keep({item.uid, data.toStdString()});
            m_links.Save({task.id, item.uid, momentOf(task), false});
            m_keptChanged = true;
        }
    });
    ++m_outcome.sent;
}

void SyncRound::removeThere(const SyncItem &item)
{
    beforeWriting();
    try {
        m_client.remove(m_calendar, toQt(item.href), toQt(item.etag));
    } catch (const CalDavError &error) {
        if (error.kind() != FailureKind::PreconditionFailed)
            throw;
        refetch(item.href);  // changed there: the change outlives our deletion
        return;
    }
    m_state.forget(item.href);
    ++m_outcome.removedThere;
}

void SyncRound::refetch(const std::string &href)
{
    const std::vector<caldav::CalendarItem> there = m_client.fetch(m_calendar, {toQt(href)});
    if (there.empty())
        applyRemoval(href);
    else
        applyItem(there.front());
}

}  // namespace tockly::sync
