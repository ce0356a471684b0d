/*
 * Wraps calendar sync around SyncRound. ReadAccount gets the saved calendar address and user from
 * the config files. SetUpAccount finds a calendar over CalDAV, or makes one on request, and saves
 * its address. SyncFolder runs one round against the task database while holding a SyncLock, with
 * a shared deadline, an optional stop flag and a mass-deletion choice. Failures turn into result
 * lines in Chinese, like the rest of the program's messages, rather than exceptions, and a round's
 * line is kept with its time.
 */
#include "sync/FolderSync.h"

#include <exception>
#include <memory>

#include "caldav/CalDavClient.h"
#include "caldav/CalDavError.h"
#include "store/TaskTable.h"
#include "calendar/EventMapping.h"
#include "sync/SyncLock.h"
#include "sync/SyncRound.h"

namespace tockly::sync {

namespace {

const std::string kFailed = "同步失败：";
const std::string kStopped = "同步中断：程序退出，其余下次完成";

// The calendar's address as kept: a collection's path ends with a slash, so
// that the items' hrefs resolve inside it.
QUrl collectionUrl(QUrl url)
{
    if (!url.path().endsWith(u'/'))
        url.setPath(url.path() + u'/');
    return url;
}

// The time is written first, so when that write fails the result line is skipped too.
void keepResult(const ConfigFiles &files, const DateTime &now, const std::string &line)
{
    try {
        files.write(keys::SyncLastTime, FormatDateTime(now));
        files.write(keys::SyncLastResult, line);
    } catch (const ConfigError &) {
        // The result is still told to the caller.
    }
}

}  // namespace

SyncAccount ReadAccount(const ConfigFiles &files)
{
    const std::string calendar = files.read(keys::SyncCalendar);
    // An empty saved address gives an empty QUrl, which SyncFolder checks before doing anything
    // else.
    return {calendar.empty() ? QUrl() : QUrl(QString::fromStdString(calendar)),
        QString::fromStdString(files.read(keys::SyncUser))};
}

SetupResult SetUpAccount(const ConfigFiles &files, const QUrl &address, const QString &user, const QString &password,
    caldav::DavLimits limits, bool makeCalendar)
{
    // Rejects an invalid address, a scheme other than http or https, or a missing host before any
    // request is made.
    if (!address.isValid() || (address.scheme() != u"https" && address.scheme() != u"http") || address.host().isEmpty())
        return {false, {}, kFailed + "'" + address.toString().toStdString() + "' 不是 http 或 https 地址", false};
    try {
        caldav::DavConnection connection(user, password, limits);
        caldav::CalDavClient client(connection);
        std::vector<caldav::CalendarCollection> found = client.discover(address);
        // A calendar is made only when none was found, makeCalendar is set and the server reported
        // a calendar home.
        if (found.empty() && makeCalendar && !client.calendarHome().isEmpty()) {
            const QString name = QString::fromUtf8(kMadeCalendarName);
            found.push_back({client.makeCalendar(client.calendarHome(), name), name});
        }
        if (found.empty())
            return {false, {}, kFailed + address.toDisplayString().toStdString() + " 没有存放事件的日历", true};
        // The first calendar found is used. The others are only counted in the line, so 3 found
        // adds "另有 2 个日历未用".
        const QUrl calendar = collectionUrl(found.front().url);
        // Saved fully encoded so that reading it back into a QUrl gives the same address.
        files.write(keys::SyncCalendar, calendar.toString(QUrl::FullyEncoded).toStdString());
        files.write(keys::SyncUser, user.toStdString());
        std::string line = "使用日历 " + calendar.toDisplayString().toStdString();
        if (!found.front().displayName.isEmpty())
            line += "（" + found.front().displayName.toStdString() + "）";
        if (found.size() > 1)
            line += "，另有 " + std::to_string(found.size() - 1) + " 个日历未用";
        return {true, calendar, line, false};
    } catch (const std::exception &error) {
        return {false, {}, kFailed + error.what(), false};
    }
}

RoundResult SyncFolder(const ConfigFiles &files, const std::filesystem::path &databaseFile, const QString &password,
    const DateTime &now, caldav::DavLimits limits, const std::atomic_bool *stop, MassDeletion massDeletion)
{
    // Computed once and given to both the connection and the round, so opening the database counts
    // toward the round's time.
    const auto deadline = std::chrono::steady_clock::now() + limits.round;
    RoundResult result;
    try {
        const SyncAccount account = ReadAccount(files);
        if (account.calendar.isEmpty())
            return {false, kFailed + "尚未设置日历同步", 0, 0};
        // The lock is held until the function returns. Without it, the database is not opened.
        const std::optional<SyncLock> lock = SyncLock::TryTake(databaseFile);
        if (!lock)
            return {false, kFailed + "另一轮同步正在进行", 0, 0};
        const std::unique_ptr<TaskTable> tasks = TaskTable::Open(databaseFile);
        caldav::DavConnection connection(account.user, password, limits);
        if (stop != nullptr)
            connection.abortWhen(*stop);
        connection.finishBy(deadline);
        caldav::CalDavClient client(connection);
        const calendar::EventMapping mapping;
        try {
            SyncRound round(*tasks, client, collectionUrl(account.calendar), mapping, now);
            if (stop != nullptr)
                round.stopWhen(*stop);
            round.finishBy(deadline);
            round.onMassDeletion(massDeletion);
            const SyncOutcome outcome = round.run();
            // Success needs a round that was not stopped and held nothing back; a finished round
            // with 2 held still reports false.
            result = {!outcome.stopped && outcome.held == 0, outcome.summary(), outcome.requests, outcome.held};
        } catch (const caldav::CalDavError &error) {
            const bool stopped = error.kind() == caldav::FailureKind::Stopped;
            // A stop request gives kStopped instead of a failure line, and the requests already
            // sent are still counted.
            result = {false, stopped ? kStopped : kFailed + error.what(), client.requestsSent(), 0};
        } catch (const std::exception &error) {
            result = {false, kFailed + error.what(), client.requestsSent(), 0};
        }
    } catch (const std::exception &error) {
        // Failures opening the database or setting up the connection land here, with no requests
        // counted.
        result = {false, kFailed + error.what(), 0, 0};
    }
    // The early returns for a missing calendar or a held lock skip this, so only those outcomes go
    // unrecorded.
    keepResult(files, now, result.line);
    return result;
}

}  // namespace tockly::sync
