// The verbs that carry tasks to and from calendar files: export and import.
// A file that cannot be read or written fails with exit code 1 and a message
// naming the file (and the line); nothing is written then.

#include <array>
#include <iostream>
#include <string>

#include "calendar/CalendarFile.h"
#include "calendar/CalendarTransfer.h"
#include "cli/VerbArguments.h"
#include "cli/Verbs.h"
#include "config/AtomicFile.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"
#include "store/TaskTable.h"

namespace tockly::cli {

namespace {

// With no FILE, or with "-", the calendar goes to standard output.
constexpr std::string_view kExportUsage
    = "export [FILE|-] [--all] [--rscale] [--at \"yyyy-mm-dd hh:nn:ss\"] [--folder DIR]";
constexpr std::string_view kImportUsage
    = "import FILE|- [--events-without-alarms] [--at \"yyyy-mm-dd hh:nn:ss\"] [--folder DIR]";

constexpr VerbOption kFolderOption{"--folder", true};
// The moment an export or import counts from; the computer's clock by default.
constexpr VerbOption kAtOption{"--at", true};

}  // namespace

// Reads the options into ExportOptions and writes times in the computer's zone. Only after the
// whole export is built does it go to standard output or replace FILE through AtomicFile; --all is
// handed to ExportTasks unchanged.
int RunExport(const Arguments &args)
{
    return RunVerb("export", kExportUsage, [&] {
        static constexpr std::array options{
            kFolderOption, kAtOption, VerbOption{"--all", false}, VerbOption{"--rscale", false}};
        const VerbArguments arguments(args, options, 1);
        const std::string file = arguments.words().empty() ? "-" : arguments.words()[0];
        calendar::ExportOptions exportOptions;
        exportOptions.now = arguments.moment("--at").value_or(CurrentMoment());
        exportOptions.chineseRules = arguments.has("--rscale");
        calendar::EventWriter writer{calendar::LocalZone::Computer(), exportOptions};
        const auto table = TaskTable::Open(arguments.databaseFile(), TaskTable::kCommandLockWait);
        const calendar::ExportResult result = calendar::ExportTasks(*table, arguments.has("--all"), writer);
        if (file == "-")
            std::cout << result.text << std::flush;
        else
            AtomicFile::replace(file, result.text);
        // Notes and the count go to standard error, so with "-" standard output holds only the
        // calendar text.
        for (const std::string &note : result.notes)
            std::cerr << "tockly export: left out " << note << '\n';
        std::cerr << "tockly export: " << result.written << " tasks\n";
        return 0;
    });
}

// Reads and parses the whole file and turns it into tasks before the database is opened, so a file
// that fails stops the verb before the table is touched. The import then counts from the same
// moment the reading used.
int RunImport(const Arguments &args)
{
    return RunVerb("import", kImportUsage, [&] {
        static constexpr std::array options{kFolderOption, kAtOption, VerbOption{"--events-without-alarms", false}};
        const VerbArguments arguments(args, options, 1);
        // Unlike export, there is no default: standard input must be named as "-".
        if (arguments.words().empty())
            throw BadArguments("missing FILE (or - for standard input)");
        const std::string file = arguments.words()[0];
        calendar::ImportOptions importOptions;
        importOptions.now = arguments.moment("--at").value_or(CurrentMoment());
        importOptions.eventsWithoutAlarms = arguments.has("--events-without-alarms");
        const std::string text = calendar::ReadCalendarFile(file);
        const calendar::ParsedCalendar parsed
            = calendar::ParseCalendar(text, file == "-" ? std::string("standard input") : file);
        const calendar::CalendarReading reading = calendar::TasksFromCalendar(parsed.root.get(), importOptions);
        const auto table = TaskTable::Open(arguments.databaseFile(), TaskTable::kCommandLockWait);
        const calendar::ImportResult result = calendar::ImportTasks(*table, reading, importOptions.now);
        std::cout << "added " << result.added << ", already there " << result.alreadyThere << ", replaced "
                  << result.replaced << '\n';
        for (const std::string &dropped : parsed.dropped)
            std::cout << "left out: " << PrintableField(dropped) << '\n';
        // The summary line appears only when some alarm was passed over; an entry with an empty
        // action prints as, for example, "no action 2".
        if (reading.otherAlarms > 0 || reading.pastAlarms > 0) {
            std::string actions;
            for (const auto &[action, count] : reading.otherActions)
                actions += (actions.empty() ? "" : ", ") + (action.empty() ? std::string("no action") : PrintableField(action))
                    + " " + std::to_string(count);
            std::cout << "passed over " << reading.otherAlarms << " alarms of other actions (" << actions << "), "
                      << reading.pastAlarms << " past alarms\n";
        }
        for (const std::string &note : reading.notes)
            std::cout << "not taken: " << PrintableField(note) << '\n';
        for (const std::string &note : result.notes)
            std::cout << "rings nowhere: " << PrintableField(note) << '\n';
        // One tab-separated line per switched-off task: id, stored kind name, title, memo.
        if (!result.switchedOff.empty()) {
            std::cout << "switched off until you switch them on in the program:\n";
            for (const Task &task : result.switchedOff)
                std::cout << task.id << '\t' << Describe(*task.kind).storedName << '\t' << PrintableField(task.title)
                          << '\t' << PrintableField(task.memo) << '\n';
        }
        return 0;
    });
}

}  // namespace tockly::cli
