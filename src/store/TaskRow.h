#pragma once

// The conversion between a Task and the row of the table Task that stores it.
// The table's columns and texts are exactly those earlier versions wrote.

#include <optional>
#include <string>
#include <string_view>

#include "store/Task.h"
#include "store/TaskRecord.h"

namespace tockly {

// Every field that reads is typed; the row's texts are kept in `stored`.
// Never fails: a text that does not read leaves its field empty.
Task TaskFromRecord(const TaskRecord &record);

// The row a task is saved as. A field keeps its stored text while that still
// reads as the typed value, and when the typed value is none (an unreadable
// text is kept as it was); otherwise it writes the typed value's text. The
// due text is formed from date, time and repeat when one of them changed.
TaskRecord RecordFromTask(const Task &task);

// The kind's stored name; for a stored kind that is none of the five, its text.
std::string KindText(const Task &task);

// "[" stored kind "]" title: how lists and popups head a task.
std::string TaskHeading(const Task &task);

// The texts the rules read: those stored, or for a task the program made,
// those it is saved as.
StoredTexts TextsOf(const Task &task);

// The task as it saves with this due text in place of the one formed from
// its date, time and repeat.
Task WithDueText(Task task, std::string dueText);

// "阳历" and "农历"; a stored date kind other than "阳历" reads as lunar.
std::string_view CalendarText(CalendarKind calendar);
CalendarKind CalendarFromText(std::string_view text);

// The repeat of a stored code; none outside 1..6.
std::optional<Repeat> RepeatFromCode(int code);

constexpr int RepeatCode(Repeat repeat)
{
    return static_cast<int>(repeat);
}

}  // namespace tockly
