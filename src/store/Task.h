#pragma once

// One task as every layer above the table sees it: typed fields, and the
// texts of its row as they were read, for the rules that compare stored texts
// or must report an unreadable one in the second they examine the task.

#include <cstdint>
#include <optional>
#include <string>

#include "lunar/DateText.h"

namespace tockly {

// In the numbering of the kind lists: the value is the list's number.
enum class TaskKind { Schedule = 0, Alarm = 1, Program = 2, Shutdown = 3, Countdown = 4 };

// The value is the repetition code the table stores.
enum class Repeat { Once = 1, Hourly = 2, Daily = 3, Weekly = 4, Monthly = 5, Yearly = 6 };

enum class CalendarKind { Gregorian, Lunar };

// The window a program task opens in; the value is the stored run mode.
enum class RunMode { Normal = 1, Minimised = 2, Maximised = 3 };

// The texts of a row as read from the table.
struct StoredTexts {
    std::string kind;      // tasktype
    std::string date;      // taskdate
    std::string time;      // tasktemptime
    std::string calendar;  // tasktimetype
    std::string repeat;    // xhtype
    std::string runMode;   // Exetype
    std::string status;    // stype
    friend bool operator==(const StoredTexts &, const StoredTexts &) = default;
};

struct Task {
    std::int64_t id{0};  // 0 until the table assigns one
    // None: a stored kind that is none of the five; such a task never comes due.
    std::optional<TaskKind> kind;
    std::string title;
    std::string memo;  // the memo; a program task's file path; a shutdown has none
    // None where the stored text does not read (StoredTexts keeps it).
    std::optional<Date> date;
    std::optional<TimeOfDay> time;
    CalendarKind calendar{CalendarKind::Gregorian};
    // None: an empty code, one outside 1..6 or one that is no integer.
    std::optional<Repeat> repeat;
    // None: a stored run mode that is empty or none of the three (a program
    // task then runs with the stored text's show command, the normal one when empty).
    std::optional<RunMode> runMode;
    bool active{true};
    std::string dueText;  // as lists and popups show the due time
    // None in a task the program makes, until it is saved and read back.
    std::optional<StoredTexts> stored;
    friend bool operator==(const Task &, const Task &) = default;
};

}  // namespace tockly
