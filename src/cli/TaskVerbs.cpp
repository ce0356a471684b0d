// The verbs that work on the task database of a program folder: init-db, list,
// add and delete. add saves through the editors' own procedure (SaveTask),
// from its options or from one line of everyday words (ReadQuickEntry).

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include "cli/VerbArguments.h"
#include "cli/Verbs.h"
#include "lunar/DateText.h"
#include "quickentry/QuickEntryReader.h"
#include "store/FieldText.h"
#include "store/TaskKinds.h"
#include "store/TaskSave.h"
#include "store/TaskTable.h"

namespace tockly::cli {

namespace {

constexpr std::string_view kInitDbUsage = "init-db [FOLDER]";
constexpr std::string_view kListUsage = "list [--all] [--folder DIR]";
constexpr std::string_view kAddOptions = " --title T --date yyyy-mm-dd --time hh:nn:ss "
                                         "[--repeat once|hourly|daily|weekly|monthly|yearly] [--lunar] [--memo M] "
                                         "[--run-mode 1|2|3] [--folder DIR]";
constexpr std::string_view kDeleteUsage = "delete ID [--folder DIR]";

constexpr VerbOption kFolderOption{"--folder", true};

struct Repetition {
    std::string_view name;
    Repeat repeat;
};

constexpr std::array<Repetition, 6> kRepetitions{{
    {"once", Repeat::Once},
    {"hourly", Repeat::Hourly},
    {"daily", Repeat::Daily},
    {"weekly", Repeat::Weekly},
    {"monthly", Repeat::Monthly},
    {"yearly", Repeat::Yearly},
}};

// The stored kind names, "日程|闹钟|..." in the order of the kind lists.
std::string kindNames(std::string_view separator)
{
    std::string names;
    for (const KindDescriptor &kind : kTaskKinds)
        names.append(names.empty() ? "" : separator).append(kind.storedName);
    return names;
}

constexpr std::string_view kQuickAddUsage
    = "add \"TEXT\" [--at \"yyyy-mm-dd hh:nn:ss\"] [--confirm-shutdown] [--folder DIR]";
// The options of the flag form; none goes with a typed line.
constexpr std::array<std::string_view, 8> kFlagFormOptions{
    "--kind", "--title", "--date", "--time", "--repeat", "--lunar", "--memo", "--run-mode"};

const std::string &addUsage()
{
    static const std::string usage
        = std::string(kQuickAddUsage) + "\n   or: tockly add --kind " + kindNames("|") + std::string(kAddOptions);
    return usage;
}

std::unique_ptr<TaskTable> openTable(const VerbArguments &arguments)
{
    return TaskTable::Open(arguments.databaseFile(), TaskTable::kCommandLockWait);
}

template <typename Value, typename Read> Value readArgument(const std::string &text, std::string_view what, Read read)
{
    try {
        return read(text);
    } catch (const ConversionError &) {
        throw BadArguments("'" + text + "' is not " + std::string(what));
    }
}

std::int64_t readPositive(const std::string &text, std::string_view what, std::int64_t largest)
{
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < 1 || number > largest)
        throw BadArguments("'" + text + "' is not " + std::string(what));
    return number;
}

Task newTask(const VerbArguments &arguments)
{
    const std::string kindText = arguments.required("--kind");
    const std::optional<TaskKind> kind = KindFromStoredName(kindText);
    if (!kind)
        throw BadArguments("'" + kindText + "' is not a task kind (" + kindNames(", ") + ")");

    Task task;
    task.kind = kind;
    // Control characters become blanks: a title is one line in every list.
    task.title = OneLineText(arguments.required("--title"));
    task.date = readArgument<Date>(arguments.required("--date"), "a date yyyy-mm-dd", ReadDate);
    task.time = readArgument<TimeOfDay>(arguments.required("--time"), "a time hh:nn:ss", ReadTime);
    task.calendar = arguments.has("--lunar") ? CalendarKind::Lunar : CalendarKind::Gregorian;

    const std::string repeat = arguments.value("--repeat").value_or("once");
    const auto repetition = std::ranges::find(kRepetitions, repeat, &Repetition::name);
    if (repetition == kRepetitions.end())
        throw BadArguments("'" + repeat + "' is not a repetition (once, hourly, daily, weekly, monthly, yearly)");
    if (!AllowsRepeat(*kind, repetition->repeat))
        throw BadArguments(kindText + " tasks repeat only once or daily");
    task.repeat = repetition->repeat;

    if (const std::optional<std::string> memo = arguments.value("--memo")) {
        if (Describe(*kind).memo == MemoUse::None)
            throw BadArguments(kindText + " tasks have no memo");
        task.memo = Describe(*kind).memo == MemoUse::Memo ? MultiLineText(*memo) : OneLineText(*memo);
    }
    if (const std::optional<std::string> runMode = arguments.value("--run-mode")) {
        if (Describe(*kind).memo != MemoUse::ProgramPath)
            throw BadArguments("--run-mode is for " + std::string(Describe(TaskKind::Program).storedName)
                + " tasks only");
        task.runMode = static_cast<RunMode>(readPositive(*runMode, "a run mode 1, 2 or 3", 3));
    }
    return task;
}

void reportRefusal(const TaskSaveResult &result)
{
    std::cerr << "tockly add: " << result.message;
    if (!result.detail.empty())
        std::cerr << " (" << result.detail << ')';
    std::cerr << '\n';
}

// add "TEXT": the line read at --at (or now) and saved as an editor saves it.
// Whatever is not understood is refused with exit code 1 and nothing stored.
// A shutdown read from words is saved only with --confirm-shutdown: the
// window asks before saving one, and a command has no one to ask.
int addTyped(const VerbArguments &arguments)
{
    for (const std::string_view option : kFlagFormOptions)
        if (arguments.has(option))
            throw BadArguments("unexpected argument '" + arguments.words()[0] + "' with " + std::string(option)
                + ": give either \"TEXT\" or the options, not both");
    const DateTime now = arguments.moment("--at").value_or(CurrentMoment());
    const QuickEntryReading reading = ReadQuickEntry(arguments.words()[0], now);
    if (!reading.entry) {
        std::cerr << "tockly add: " << reading.error << '\n';
        return 1;
    }
    const QuickEntry &entry = *reading.entry;
    if (entry.task.kind == TaskKind::Shutdown && !arguments.has("--confirm-shutdown")) {
        std::cerr << "tockly add: " << entry.reading
                  << "\ntockly add: a shutdown is saved only with --confirm-shutdown; nothing was saved\n";
        return 1;
    }
    const std::unique_ptr<TaskTable> table = openTable(arguments);
    const TaskSaveResult result = SaveTask(entry.task, std::nullopt, now, table.get());
    if (!result.saved) {
        reportRefusal(result);
        return 1;
    }
    std::cout << result.id << '\t' << entry.reading << '\n';
    return 0;
}

}  // namespace

int RunInitDb(const Arguments &args)
{
    return RunVerb("init-db", kInitDbUsage, [&] {
        static constexpr std::array options{kFolderOption};
        const VerbArguments arguments(args, options, 1);
        if (!arguments.words().empty() && arguments.has("--folder"))
            throw BadArguments("give the folder once, as FOLDER or --folder DIR");
        const std::filesystem::path folder
            = arguments.words().empty() ? arguments.folder() : std::filesystem::path(arguments.words()[0]);
        // A folder made here is the caller's to write, so its database goes into it.
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = TaskTable::DatabaseFile(folder);
        std::filesystem::create_directories(file.parent_path());
        TaskTable::Create(file);
        std::cout << file.string() << '\n';
        return 0;
    });
}

int RunList(const Arguments &args)
{
    return RunVerb("list", kListUsage, [&] {
        static constexpr std::array options{kFolderOption, VerbOption{"--all", false}};
        const VerbArguments arguments(args, options, 0);
        const std::unique_ptr<TaskTable> table = openTable(arguments);
        for (const TaskRecord &task : arguments.has("--all") ? table->AllTasks() : table->ActiveTasks())
            std::cout << task.id << '\t' << PrintableField(task.kind) << '\t' << PrintableField(task.title)
                      << '\t' << PrintableField(task.dueText) << '\t' << PrintableField(task.status) << '\n';
        return 0;
    });
}

int RunAdd(const Arguments &args)
{
    return RunVerb("add", addUsage(), [&] {
        static constexpr std::array options{
            kFolderOption,
            VerbOption{"--kind", true},
            VerbOption{"--title", true},
            VerbOption{"--date", true},
            VerbOption{"--time", true},
            VerbOption{"--repeat", true},
            VerbOption{"--lunar", false},
            VerbOption{"--memo", true},
            VerbOption{"--run-mode", true},
            VerbOption{"--at", true},
            VerbOption{"--confirm-shutdown", false},
        };
        const VerbArguments arguments(args, options, 1);
        if (!arguments.words().empty())
            return addTyped(arguments);
        for (const std::string_view option : {"--at", "--confirm-shutdown"})
            if (arguments.has(option))
                throw BadArguments(std::string(option) + " goes with a typed line \"TEXT\" only");
        const Task task = newTask(arguments);
        const std::unique_ptr<TaskTable> table = openTable(arguments);
        const TaskSaveResult result = SaveTask(task, std::nullopt, CurrentMoment(), table.get());
        if (!result.saved) {
            reportRefusal(result);
            return result.databaseFailed ? 1 : 2;
        }
        std::cout << result.id << '\n';
        return 0;
    });
}

int RunDelete(const Arguments &args)
{
    return RunVerb("delete", kDeleteUsage, [&] {
        static constexpr std::array options{kFolderOption};
        const VerbArguments arguments(args, options, 1);
        if (arguments.words().empty())
            throw BadArguments("missing ID");
        const std::int64_t id
            = readPositive(arguments.words()[0], "a task id", std::numeric_limits<std::int64_t>::max());
        if (!openTable(arguments)->Delete(id))
            throw BadArguments("no task with id " + arguments.words()[0]);
        return 0;
    });
}

}  // namespace tockly::cli
