// tockly due: which active tasks the recurrence rules find due at one moment.

#include <array>
#include <iostream>
#include <memory>

#include "cli/VerbArguments.h"
#include "cli/Verbs.h"
#include "lunar/DateText.h"
#include "scheduler/Recurrence.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"

namespace tockly::cli {

namespace {

constexpr std::string_view kDueUsage = "due --at \"yyyy-mm-dd hh:nn:ss\" [--folder DIR]";

}  // namespace

// Unlike the scan, a row that fails does not stop the walk: every due task and
// every failure is listed.
int RunDue(const Arguments &args)
{
    return RunVerb("due", kDueUsage, [&] {
        static constexpr std::array options{VerbOption{"--at", true}, VerbOption{"--folder", true}};
        const VerbArguments arguments(args, options, 0);
        const DateTime at = arguments.requiredMoment("--at");
        const std::unique_ptr<TaskTable> table
            = TaskTable::Open(arguments.databaseFile(), TaskTable::kCommandLockWait);
        UpcomingGrid grid;
        grid.Reload(*table);
        DueMoment moment{at};
        for (int number = 1; number <= grid.UpcomingCount(); ++number) {
            const UpcomingRow &row = grid.row(number);
            try {
                if (IsTaskDue(row, moment))
                    std::cout << row[kIdColumn] << ' ' << row[kKindColumn] << '\n';
            } catch (const ConversionError &error) {
                std::cerr << "error: task " << row[kIdColumn] << ": " << error.what() << '\n';
            }
        }
        return 0;
    });
}

}  // namespace tockly::cli
