#pragma once

// The calendar sync of one program folder, as the command line and the
// program run it: the account in the settings (Config/MainConfig.ini, section
// Sync; the password is the caller's, from the secret store or standard
// input), finding the calendar at setup, and one round under the folder's
// lock, whose moment and one-line result are kept in the settings.

#include <atomic>
#include <filesystem>
#include <string>

#include <QString>
#include <QUrl>

#include "caldav/DavConnection.h"
#include "config/ConfigFiles.h"
#include "lunar/DateText.h"
#include "sync/SyncRound.h"

namespace tockly::sync {

struct SyncAccount {
    QUrl calendar;  // empty: sync not set up
    QString user;
};

SyncAccount ReadAccount(const ConfigFiles &files);

struct SetupResult {
    bool done{false};
    QUrl calendar;
    std::string line;  // what was found, or why not
    bool noCalendar{false};  // the account holds no calendar for events: one can be made
};

// The name a calendar made for this program has.
inline constexpr const char *kMadeCalendarName = "Tockly 提醒";

// Finds the calendar at `address` (the first that holds events, when there
// are several) and keeps it with the user name. When the account has none,
// `makeCalendar` makes one (kMadeCalendarName) in its calendar home. The
// settings stay as they were when nothing is found.
SetupResult SetUpAccount(const ConfigFiles &files, const QUrl &address, const QString &user, const QString &password,
    caldav::DavLimits limits = {}, bool makeCalendar = false);

struct RoundResult {
    bool done{false};
    std::string line;  // "同步完成：…" or "同步失败：…"
    int requests{0};
    int deletionsHeld{0};  // deletions here the round held back: the user is asked
};

// One round; every failure (the server, the database, the lock held by
// another round, no account) is told in the line, none is thrown. Once
// `stop` is set, or `limits.round` has passed, the round ends between two
// items. Deletions here beyond the safety rule wait for the user's answer.
RoundResult SyncFolder(const ConfigFiles &files, const std::filesystem::path &databaseFile, const QString &password,
    const DateTime &now, caldav::DavLimits limits = {}, const std::atomic_bool *stop = nullptr,
    MassDeletion massDeletion = MassDeletion::Hold);

}  // namespace tockly::sync
