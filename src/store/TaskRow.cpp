/*
 * Converts between the typed Task and the all-text TaskRecord. Reading never fails: each text is
 * parsed through readOrNone, and the raw texts are kept in Task::stored. Writing prefers those
 * kept texts wherever they still read as the typed value, so a task saved unchanged keeps its
 * exact texts, and the due text is composed only when a date, time or repeat text changed. TextsOf
 * and WithDueText reuse RecordFromTask to get the texts a task would be saved as.
 */
#include "store/TaskRow.h"

#include <string>

#include "store/DueText.h"
#include "store/IntegerText.h"
#include "store/TaskKinds.h"

namespace tockly {

namespace {

constexpr std::string_view kGregorianText = "阳历";
constexpr std::string_view kLunarText = "农历";
constexpr std::string_view kActiveText = "0";
constexpr std::string_view kExpiredText = "1";

// Only ConversionError becomes none; any other exception from the reader passes through.
template <typename Value, typename Read> std::optional<Value> readOrNone(const std::string &text, Read read)
{
    try {
        return read(text);
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

// Both throw ConversionError for a text that is no integer or no repeat or run mode.
Repeat readRepeat(const std::string &text)
{
    if (const std::optional<Repeat> repeat = RepeatFromCode(ReadInteger<int>(text)))
        return *repeat;
    throw ConversionError("'" + text + "' is not a repetition code");
}

RunMode readRunMode(const std::string &text)
{
    const int mode = ReadInteger<int>(text);
    if (mode < static_cast<int>(RunMode::Normal) || mode > static_cast<int>(RunMode::Maximised))
        throw ConversionError("'" + text + "' is not a run mode");
    return static_cast<RunMode>(mode);
}

// The stored text while it still reads as the typed value (a date written
// "2013-12-4" stays so); the typed value's text once it differs; the stored
// text when there is no typed value.
template <typename Value, typename Read, typename Format>
std::string keptOr(const std::string &stored, const std::optional<Value> &typed, Read read, Format format)
{
    // An empty text is never read: a task made by the program has none yet.
    if (!typed || (!stored.empty() && readOrNone<Value>(stored, read) == typed))
        return stored;
    // Reached when the stored text is empty, unreadable or reads as another value. For example, a
    // stored "2013-12-4" against a typed date one day later writes FormatDate of that later date.
    return format(*typed);
}

}  // namespace

std::string_view CalendarText(CalendarKind calendar)
{
    return calendar == CalendarKind::Gregorian ? kGregorianText : kLunarText;
}

CalendarKind CalendarFromText(std::string_view text)
{
    return text == kGregorianText ? CalendarKind::Gregorian : CalendarKind::Lunar;
}

std::optional<Repeat> RepeatFromCode(int code)
{
    if (code < RepeatCode(Repeat::Once) || code > RepeatCode(Repeat::Yearly))
        return std::nullopt;
    return static_cast<Repeat>(code);
}

Task TaskFromRecord(const TaskRecord &record)
{
    Task task;
    task.id = record.id;
    task.kind = KindFromStoredName(record.kind);
    task.title = record.title;
    task.memo = record.memo;
    task.date = readOrNone<Date>(record.date, ReadDate);
    task.time = readOrNone<TimeOfDay>(record.time, ReadTime);
    task.calendar = CalendarFromText(record.calendar);
    task.repeat = readOrNone<Repeat>(record.repeat, readRepeat);
    task.runMode = readOrNone<RunMode>(record.runMode, readRunMode);
    task.active = record.status == kActiveText;
    task.dueText = record.dueText;
    task.stored = StoredTexts{record.kind, record.date, record.time, record.calendar,
        record.repeat, record.runMode, record.status};
    return task;
}

TaskRecord RecordFromTask(const Task &task)
{
    static const StoredTexts kNothingStored;
    const StoredTexts &stored = task.stored ? *task.stored : kNothingStored;
    TaskRecord record;
    record.id = task.id;
    // The stored kind text stays while it names the same kind. A task with no kind keeps its
    // stored text, whatever it is.
    record.kind = task.kind && KindFromStoredName(stored.kind) != task.kind
        ? std::string(Describe(*task.kind).storedName)
        : stored.kind;
    record.title = task.title;
    if (!task.kind || Describe(*task.kind).memo != MemoUse::None)
        record.memo = task.memo;
    record.date = keptOr(stored.date, task.date, ReadDate, FormatDate);
    record.time = keptOr(stored.time, task.time, ReadTime, FormatTime);
    record.repeat = keptOr(stored.repeat, task.repeat, readRepeat, [](Repeat repeat) {
        return std::to_string(RepeatCode(repeat));
    });
    record.runMode = keptOr(stored.runMode, task.runMode, readRunMode, [](RunMode mode) {
        return std::to_string(static_cast<int>(mode));
    });
    // Any stored text other than "阳历" reads as lunar, so an unusual stored text is kept for a
    // lunar task. A task with no stored texts gets CalendarText.
    record.calendar = task.stored && CalendarFromText(stored.calendar) == task.calendar
        ? stored.calendar
        : std::string(CalendarText(task.calendar));
    // The due text follows the texts it is formed from.
    const bool dueTextKept
        = record.date == stored.date && record.time == stored.time && record.repeat == stored.repeat;
    // If a date, time or repeat text changed and all three typed values exist, the due text is
    // composed afresh. Otherwise the task's own due text is written, as after WithDueText.
    record.dueText = !dueTextKept && task.date && task.time && task.repeat
        ? ComposeDueText(*task.date, *task.time, RepeatCode(*task.repeat))
        : task.dueText;
    // Only activeness is compared: a stored "2" on an inactive task reads as not active, matches,
    // and stays "2".
    record.status = task.stored && (stored.status == kActiveText) == task.active
        ? stored.status
        : std::string(task.active ? kActiveText : kExpiredText);
    return record;
}

std::string KindText(const Task &task)
{
    return task.kind ? std::string(Describe(*task.kind).storedName)
        : task.stored ? task.stored->kind
                      : std::string();
}

std::string TaskHeading(const Task &task)
{
    return "[" + KindText(task) + "]" + task.title;
}

namespace {

StoredTexts textsOfRow(const TaskRecord &record)
{
    return StoredTexts{record.kind, record.date, record.time, record.calendar, record.repeat,
        record.runMode, record.status};
}

}  // namespace

StoredTexts TextsOf(const Task &task)
{
    if (task.stored)
        return *task.stored;
    // Without stored texts, each keptOr formats its typed value, and kind, calendar and status are
    // written from the typed fields.
    return textsOfRow(RecordFromTask(task));
}

Task WithDueText(Task task, std::string dueText)
{
    // Read back as saved, the texts are kept and so is the due text beside them.
    task.stored = textsOfRow(RecordFromTask(task));
    // Now that stored equals the texts RecordFromTask produces, a later save finds date, time and
    // repeat unchanged and writes this due text instead of composing one.
    task.dueText = std::move(dueText);
    return task;
}

}  // namespace tockly
