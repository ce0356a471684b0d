// tockly missed: which active tasks came due in a gap without a scan, the same
// list the program shows after a sleep or a closed evening.

#include <array>
#include <iostream>
#include <memory>
#include <string>

#include "cli/VerbArguments.h"
#include "cli/Verbs.h"
#include "lunar/DateText.h"
#include "scheduler/MissedReminders.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"

namespace tockly::cli {

namespace {

constexpr std::string_view kMissedUsage
    = "missed --since \"yyyy-mm-dd hh:nn:ss\" [--until \"yyyy-mm-dd hh:nn:ss\"] [--folder DIR]";

// One entry stays one line: a memo's tabs and line breaks print as blanks.
std::string oneLine(std::string text)
{
    for (char &c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

}  // namespace

// The gap is the seconds after --since up to and including --until (now when
// not given), and no more than the last week before --until. One line per
// task, newest first: moment, id, kind, title, repetition code, how often it
// came due, "replay" for reminders or "listed" for programs and shutdowns,
// memo. Rows whose texts do not convert go to standard error.
int RunMissed(const Arguments &args)
{
    return RunVerb("missed", kMissedUsage, [&] {
        static constexpr std::array options{
            VerbOption{"--since", true}, VerbOption{"--until", true}, VerbOption{"--folder", true}};
        const VerbArguments arguments(args, options, 0);
        const DateTime since = arguments.requiredMoment("--since");
        const DateTime until = arguments.moment("--until").value_or(CurrentMoment());
        if (until < since)
            throw BadArguments(
                "the gap ends (" + FormatDateTime(until) + ") before it starts (" + FormatDateTime(since) + ")");
        const std::unique_ptr<TaskTable> table
            = TaskTable::Open(arguments.databaseFile(), TaskTable::kCommandLockWait);
        UpcomingGrid grid;
        grid.Reload(*table);
        const MissedReminders missed = FindMissedReminders(grid, since, until);
        for (const MissedReminder &reminder : missed.reminders) {
            const StoredTexts texts = TextsOf(reminder.task);
            std::cout << FormatDateTime(reminder.moment) << '\t' << reminder.task.id << '\t' << texts.kind << '\t'
                      << oneLine(TaskHeading(reminder.task)) << '\t' << texts.repeat << '\t' << reminder.times << '\t'
                      << (reminder.replayable ? "replay" : "listed") << '\t' << oneLine(reminder.task.memo) << '\n';
        }
        for (const MissedFailure &failure : missed.failures)
            std::cerr << "error: task " << failure.id << ": " << failure.message << '\n';
        return 0;
    });
}

}  // namespace tockly::cli
