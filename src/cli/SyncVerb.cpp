// tockly sync: one round of the calendar sync of a program folder, or, with
// --setup, finding the calendar at an address and keeping the account first.
// The password comes from standard input (--password-stdin) or the desktop's
// secret store, never from the command line.

#include <array>
#include <iostream>
#include <string>

#include <QCoreApplication>

#include "cli/VerbArguments.h"
#include "cli/Verbs.h"
#include "config/ConfigFiles.h"
#include "sync/FolderSync.h"
#include "sync/SecretStore.h"

namespace tockly::cli {

namespace {

constexpr std::string_view kSyncUsage = "sync [--setup URL [--user NAME] [--make-calendar]] [--password-stdin] "
                                        "[--accept-deletions|--send-back] [--folder DIR]";

// Only the first line is the password; a trailing CR is dropped so that input ending in CR LF does
// not carry it into the password.
QString passwordFromInput()
{
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

}  // namespace

int RunSync(const Arguments &args)
{
    return RunVerb("sync", kSyncUsage, [&] {
        static constexpr std::array options{
            VerbOption{"--folder", true},
            VerbOption{"--setup", true},
            VerbOption{"--user", true},
            VerbOption{"--password-stdin", false},
            VerbOption{"--accept-deletions", false},
            VerbOption{"--send-back", false},
            VerbOption{"--make-calendar", false},
        };
        const VerbArguments arguments(args, options, 0);
        // --user and --make-calendar only act during setup, so without --setup they are refused.
        for (const std::string_view option : {"--user", "--make-calendar"}) {
            if (arguments.has(option) && !arguments.has("--setup"))
                throw BadArguments(std::string(option) + " is given with --setup");
        }
        if (arguments.has("--accept-deletions") && arguments.has("--send-back"))
            throw BadArguments("give --accept-deletions or --send-back, not both");
        const std::filesystem::path databaseFile = arguments.databaseFile();
        const ConfigFiles files(arguments.folder());

        // QCoreApplication keeps argc and argv by reference, so both are locals that live as long
        // as application, and argv ends with a null entry.
        int argc = 1;
        char name[] = "tockly";
        char *argv[] = {name, nullptr};
        const QCoreApplication application(argc, argv);
        sync::SecretStore secrets;
        // The password is read once, before setup, so one line of standard input serves both the
        // setup and the round after it.
        const std::optional<QString> given
            = arguments.has("--password-stdin") ? std::optional(passwordFromInput()) : std::nullopt;

        // A successful setup falls through to a sync round with the account it just kept.
        if (const std::optional<std::string> address = arguments.value("--setup")) {
            const QString user = QString::fromStdString(arguments.value("--user").value_or(""));
            const sync::SetupResult setup = sync::SetUpAccount(files, QUrl(QString::fromStdString(*address)), user,
                given.value_or(QString()), {}, arguments.has("--make-calendar"));
            if (setup.noCalendar) {
                std::cerr << setup.line << "；要新建一个，请加上 --make-calendar\n";
                return 1;
            }
            if (!setup.done) {
                std::cerr << setup.line << '\n';
                return 1;
            }
            std::cout << setup.line << '\n';
            // Only a non-empty password given on standard input is stored; a failed store is only
            // a warning, and the round still runs.
            if (given && !given->isEmpty() && !secrets.write(setup.calendar.toString(), user, *given))
                std::cerr << "密码没有保存：" << secrets.problem().toStdString()
                          << "；或者以后每次同步都用 --password-stdin 给出密码\n";
        }

        // Read after setup, so the account it just kept is the one synced.
        const sync::SyncAccount account = sync::ReadAccount(files);
        QString password = given.value_or(QString());
        // Without --password-stdin the secret store is asked by calendar address and user; with no
        // user, or nothing stored, the password stays empty.
        if (!given && !account.user.isEmpty())
            password = secrets.read(account.calendar.toString(), account.user).value_or(QString());
        // Without either option, a mass deletion is held.
        const sync::MassDeletion massDeletion = arguments.has("--accept-deletions") ? sync::MassDeletion::Accept
            : arguments.has("--send-back")                                          ? sync::MassDeletion::SendBack
                                                                                    : sync::MassDeletion::Hold;
        // The round's line goes to standard output when done; otherwise it goes to standard error
        // with exit code 1.
        const sync::RoundResult round
            = sync::SyncFolder(files, databaseFile, password, CurrentMoment(), {}, nullptr, massDeletion);
        (round.done ? std::cout : std::cerr) << round.line << '\n';
        return round.done ? 0 : 1;
    });
}

}  // namespace tockly::cli
