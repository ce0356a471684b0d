// The verbs that work on the task database of a program folder: init-db, list,
// add, edit, done and delete. add and edit save through the editors' own
// procedure (SaveTask), add from its options or from one line of everyday
// words (ReadQuickEntry); done writes as the popup's "完成" does.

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
#include "store/TaskRow.h"
#include "store/TaskSave.h"
#include "store/TaskTable.h"

namespace tockly::cli {

namespace {

// The folder may also come as the one word, but RunInitDb refuses it together with --folder.
constexpr std::string_view kInitDbUsage = "init-db [FOLDER]";
constexpr std::string_view kListUsage = "list [--all] [--folder DIR]";
// The flag form of add; addUsage puts "--kind" and the kind names before it.
constexpr std::string_view kAddOptions = " --title T --date yyyy-mm-dd --time hh:nn:ss "
                                         "[--repeat once|hourly|daily|weekly|monthly|yearly] [--lunar] [--memo M] "
                                         "[--run-mode 1|2|3] [--folder DIR]";
constexpr std::string_view kDeleteUsage = "delete ID [--folder DIR]";
constexpr std::string_view kEditUsage = "edit ID [--title T] [--date yyyy-mm-dd] [--time hh:nn:ss] [--memo M] "
                                        "[--repeat once|hourly|daily|weekly|monthly|yearly] [--folder DIR]";
constexpr std::string_view kDoneUsage = "done ID [--folder DIR]";

constexpr VerbOption kFolderOption{"--folder", true};

// A word --repeat accepts and the Repeat it sets; applyOptions looks the word up in kRepetitions
// by name.
struct Repetition {
    std::string_view name;
    Repeat repeat;
};

// Six words, each for one Repeat; a word not listed here is refused, and the message lists them.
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

// Built once, on the first call, because kindNames is not constexpr; the static string is returned
// by reference and lasts to the end of the program.
const std::string &addUsage()
{
    static const std::string usage
        = std::string(kQuickAddUsage) + "\n   or: tockly add --kind " + kindNames("|") + std::string(kAddOptions);
    return usage;
}

// Every verb here opens the table with the same command-line lock wait.
std::unique_ptr<TaskTable> openTable(const VerbArguments &arguments)
{
    return TaskTable::Open(arguments.databaseFile(), TaskTable::kCommandLockWait);
}

// Turns a ConversionError from read into BadArguments that quote the text and say what was
// expected; the caller names Value, as in readArgument<Date>(text, ..., ReadDate).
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
    // from_chars must use the whole text and takes no '+' or blanks: "3" passes, while "+3", " 3",
    // "0", "3x" and a number past the int64 range fail, and with largest 3 so does "4".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < 1 || number > largest)
        throw BadArguments("'" + text + "' is not " + std::string(what));
    return number;
}

// The options add and edit share, each given one over the task of its kind.
void applyOptions(Task &task, const VerbArguments &arguments)
{
    const std::string kindText(Describe(*task.kind).storedName);
    // Control characters become blanks: a title is one line in every list.
    if (const std::optional<std::string> title = arguments.value("--title"))
        task.title = OneLineText(*title);
    // A date or time that does not read becomes BadArguments naming the expected form.
    if (const std::optional<std::string> date = arguments.value("--date"))
        task.date = readArgument<Date>(*date, "a date yyyy-mm-dd", ReadDate);
    if (const std::optional<std::string> time = arguments.value("--time"))
        task.time = readArgument<TimeOfDay>(*time, "a time hh:nn:ss", ReadTime);
    if (const std::optional<std::string> repeat = arguments.value("--repeat")) {
        const auto repetition = std::ranges::find(kRepetitions, *repeat, &Repetition::name);
        if (repetition == kRepetitions.end())
            throw BadArguments("'" + *repeat + "' is not a repetition (once, hourly, daily, weekly, monthly, yearly)");
        // A repetition the kind does not allow throws, so the task is never saved even though
        // earlier fields were already set on this copy.
        if (!AllowsRepeat(*task.kind, repetition->repeat))
            throw BadArguments(kindText + " tasks repeat only once or daily");
        task.repeat = repetition->repeat;
    }
    if (const std::optional<std::string> memo = arguments.value("--memo")) {
        if (Describe(*task.kind).memo == MemoUse::None)
            throw BadArguments(kindText + " tasks have no memo");
        // A kind with a real memo keeps its line breaks; any other memo use is made one line.
        task.memo = Describe(*task.kind).memo == MemoUse::Memo ? MultiLineText(*memo) : OneLineText(*memo);
    }
    if (const std::optional<std::string> runMode = arguments.value("--run-mode")) {
        if (Describe(*task.kind).memo != MemoUse::ProgramPath)
            throw BadArguments("--run-mode is for " + std::string(Describe(TaskKind::Program).storedName)
                + " tasks only");
        // The cast is made only after readPositive has held the value to 1, 2 or 3.
        task.runMode = static_cast<RunMode>(readPositive(*runMode, "a run mode 1, 2 or 3", 3));
    }
}

Task newTask(const VerbArguments &arguments)
{
    // The kind comes first because applyOptions checks every other option against it.
    const std::string kindText = arguments.required("--kind");
    const std::optional<TaskKind> kind = KindFromStoredName(kindText);
    if (!kind)
        throw BadArguments("'" + kindText + "' is not a task kind (" + kindNames(", ") + ")");
    // Called only for the check that each one is given; the values are read again in applyOptions.
    for (const std::string_view needed : {"--title", "--date", "--time"})
        arguments.required(needed);
    Task task;
    task.kind = kind;
    // Repeat starts as Once, and --lunar alone picks the lunar calendar, so a --repeat in
    // applyOptions replaces the default.
    task.calendar = arguments.has("--lunar") ? CalendarKind::Lunar : CalendarKind::Gregorian;
    task.repeat = Repeat::Once;
    applyOptions(task, arguments);
    return task;
}

std::int64_t taskId(const VerbArguments &arguments)
{
    if (arguments.words().empty())
        throw BadArguments("missing ID");
    // The id is the first word and must be a whole number from 1 up.
    return readPositive(arguments.words()[0], "a task id", std::numeric_limits<std::int64_t>::max());
}

// The task of the id given, read; BadArguments when there is none.
Task existingTask(TaskTable &table, const VerbArguments &arguments)
{
    const std::optional<Task> task = table.ReadTask(taskId(arguments));
    if (!task)
        throw BadArguments("no task with id " + arguments.words()[0]);
    return *task;
}

// What SaveTask refused, on the standard error.
void reportRefusal(std::string_view verb, const TaskSaveResult &result)
{
    std::cerr << "tockly " << verb << ": " << result.message;
    if (!result.detail.empty())
        std::cerr << " (" << result.detail << ')';
    std::cerr << '\n';
}

// What SaveTask says; the exit code of add and edit.
int told(std::string_view verb, const TaskSaveResult &result)
{
    // A saved task prints its id alone; a refusal exits 1 when the database failed and 2 for
    // anything else SaveTask refused.
    if (result.saved) {
        std::cout << result.id << '\n';
        return 0;
    }
    reportRefusal(verb, result);
    return result.databaseFailed ? 1 : 2;
}

// add "TEXT": the line read at --at (or now) and saved as an editor saves it.
// Whatever is not understood is refused with exit code 1 and nothing stored.
// A shutdown read from words is saved only with --confirm-shutdown: the
// window asks before saving one, and a command has no one to ask.
int addTyped(const VerbArguments &arguments)
{
    // The flag-form options are refused next to TEXT; --at and --confirm-shutdown are not in that
    // list and stay allowed.
    for (const std::string_view option : kFlagFormOptions)
        if (arguments.has(option))
            throw BadArguments("unexpected argument '" + arguments.words()[0] + "' with " + std::string(option)
                + ": give either \"TEXT\" or the options, not both");
    const DateTime now = arguments.moment("--at").value_or(CurrentMoment());
    // The same now is used for reading the line and for saving it, so both count from one moment.
    const QuickEntryReading reading = ReadQuickEntry(arguments.words()[0], now);
    if (!reading.entry) {
        std::cerr << "tockly add: " << reading.error << '\n';
        return 1;
    }
    const QuickEntry &entry = *reading.entry;
    // Checked before the table is opened, so a refused shutdown leaves the database untouched.
    if (entry.task.kind == TaskKind::Shutdown && !arguments.has("--confirm-shutdown")) {
        std::cerr << "tockly add: " << entry.reading
                  << "\ntockly add: a shutdown is saved only with --confirm-shutdown; nothing was saved\n";
        return 1;
    }
    const std::unique_ptr<TaskTable> table = openTable(arguments);
    // No id means a new task; unlike told, every refusal here exits 1.
    const TaskSaveResult result = SaveTask(entry.task, std::nullopt, now, table.get());
    if (!result.saved) {
        reportRefusal("add", result);
        return 1;
    }
    // The id and the program's reading of the line, separated by a tab.
    std::cout << result.id << '\t' << entry.reading << '\n';
    return 0;
}

}  // namespace

int RunInitDb(const Arguments &args)
{
    return RunVerb("init-db", kInitDbUsage, [&] {
        static constexpr std::array options{kFolderOption};
        const VerbArguments arguments(args, options, 1);
        // Both forms at once are refused, so it is always clear which folder is meant.
        if (!arguments.words().empty() && arguments.has("--folder"))
            throw BadArguments("give the folder once, as FOLDER or --folder DIR");
        const std::filesystem::path folder
            = arguments.words().empty() ? arguments.folder() : std::filesystem::path(arguments.words()[0]);
        // A folder made here is the caller's to write, so its data go into it:
        // the settings' folder and the task database.
        std::filesystem::create_directories(folder / "Config");
        // The database file's own folder is made as well, for a database path that lies below the
        // program folder.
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
        // --all lists every task, otherwise only the active ones, one task per line with each text
        // passed through PrintableField.
        for (const Task &task : arguments.has("--all") ? table->AllTasks() : table->ActiveTasks())
            std::cout << task.id << '\t' << PrintableField(KindText(task)) << '\t' << PrintableField(task.title)
                      << '\t' << PrintableField(task.dueText) << '\t' << (task.active ? '0' : '1') << '\n';
        return 0;
    });
}

// Any word makes it the typed form. Otherwise it is the flag form, where --at and
// --confirm-shutdown are refused and the save uses the computer's clock.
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
        return told("add", SaveTask(task, std::nullopt, CurrentMoment(), table.get()));
    });
}

// Reads the task and refuses one whose stored kind this program does not know, since applyOptions
// needs the kind. It then applies the given options and saves over the same id.
int RunEdit(const Arguments &args)
{
    return RunVerb("edit", kEditUsage, [&] {
        static constexpr std::array options{
            kFolderOption,
            VerbOption{"--title", true},
            VerbOption{"--date", true},
            VerbOption{"--time", true},
            VerbOption{"--repeat", true},
            VerbOption{"--memo", true},
        };
        const VerbArguments arguments(args, options, 1);
        const std::unique_ptr<TaskTable> table = openTable(arguments);
        Task task = existingTask(*table, arguments);
        if (!task.kind)
            throw BadArguments("task " + arguments.words()[0] + " is of no kind this program knows");
        applyOptions(task, arguments);
        return told("edit", SaveTask(task, task.id, CurrentMoment(), table.get()));
    });
}

// Only a task that happens once is expired; a repeating one is left as it is with a note and exit
// code 0.
int RunDone(const Arguments &args)
{
    return RunVerb("done", kDoneUsage, [&] {
        static constexpr std::array options{kFolderOption};
        const VerbArguments arguments(args, options, 1);
        const std::unique_ptr<TaskTable> table = openTable(arguments);
        const Task task = existingTask(*table, arguments);
        // As the popup's "完成": a repeating task stays for its next time.
        if (task.repeat != Repeat::Once) {
            std::cout << "task " << task.id << " repeats: it stays active for its next time\n";
            return 0;
        }
        // The DatabaseError is caught here so that the message names the task and the database
        // file, with exit code 1.
        try {
            table->Expire(task.id);
        } catch (const DatabaseError &error) {
            std::cerr << "tockly done: task " << task.id << " could not be marked done in "
                      << arguments.databaseFile().string() << ": " << error.what() << '\n';
            return 1;
        }
        return 0;
    });
}

int RunDelete(const Arguments &args)
{
    return RunVerb("delete", kDeleteUsage, [&] {
        static constexpr std::array options{kFolderOption};
        const VerbArguments arguments(args, options, 1);
        // The id is checked before the table is opened; a Delete that finds no row becomes
        // BadArguments.
        const std::int64_t id = taskId(arguments);
        if (!openTable(arguments)->Delete(id))
            throw BadArguments("no task with id " + arguments.words()[0]);
        return 0;
    });
}

}  // namespace tockly::cli
