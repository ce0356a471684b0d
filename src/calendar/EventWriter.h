#pragma once

// Tasks written as iCalendar events (RFC 5545), one VEVENT a task with a
// VALARM at its start, so that any calendar rings where the program rings:
//
//   SUMMARY the title, DESCRIPTION the memo, CATEGORIES the kind's name,
//   DTSTART the due moment in the computer's zone (TZID with its VTIMEZONE),
//   VALARM TRIGGER:PT0S, ACTION:AUDIO for alarms and DISPLAY for the rest;
//   a Gregorian repeat as an RRULE (RepeatRules.h) whose first occurrence
//   lies before the day of the export, a lunar one as the dates of the next
//   years computed by our own calendar (RDATE), or with chineseRules as an
//   RFC 7529 rule where one says it.
//
// Properties that let this program restore the exact task:
//   X-TOCKLY-REPEAT    ONCE, HOURLY, DAILY, WEEKLY, MONTHLY or YEARLY
//   X-TOCKLY-CALENDAR  LUNAR for a lunar task
//   X-TOCKLY-DATE      the stored date text, where DTSTART's date is another
//   X-TOCKLY-PROGRAM   the file a program task opens
//   X-TOCKLY-RUN-MODE  NORMAL, MINIMISED or MAXIMISED
//   X-TOCKLY-STATUS    EXPIRED for a repeat switched off (a done one-time
//                      reminder has ACKNOWLEDGED, RFC 9074, on its VALARM;
//                      EXPIRED on one still reads from older files)
//   X-TOCKLY-ITEM, X-TOCKLY-MOMENT, X-TOCKLY-OCCURRENCE  for a task read from
//                      another calendar: that item's UID, the moment of the
//                      alarm it was read from, TRUE for one occurrence
// A repeat switched off, and a lunar one that does not come due in those
// years, has no VALARM.

#include <memory>
#include <string>
#include <vector>

#include "calendar/IcalPointers.h"
#include "calendar/LocalZone.h"
#include "calendar/LunarDays.h"
#include "lunar/DateText.h"
#include "store/CalendarLinkTable.h"
#include "store/Task.h"

namespace tockly::calendar {

struct ExportOptions {
    DateTime now;  // the moment of the export: repeats are anchored before its day, lunar dates listed from it
    int lunarYears{10};
    bool chineseRules{false};  // lunar monthly and yearly repeats as RSCALE=CHINESE rules
};

class EventWriter final {
public:
    EventWriter(LocalZone zone, ExportOptions options);

    // The VEVENT of one task under this UID. Throws CalendarError naming the
    // task when its kind, date, time or repeat does not read.
    ComponentPtr EventFromTask(const Task &task, const std::string &uid);
    // The same for a task read from another calendar's item (several tasks
    // may come from one): a UID of its own and the link it was read with.
    ComponentPtr EventFromLinkedTask(const Task &task, const CalendarLink &link);

    // A whole calendar: PRODID, VERSION, the zone's VTIMEZONE and the events
    // (VTIMEZONEs among them, of kept items, go first, each TZID once).
    std::string WriteCalendar(std::vector<ComponentPtr> events) const;

    const LocalZone &zone() const { return m_zone; }
    const DateTime &now() const { return m_options.now; }

private:
    const LunarDays &lunarDays();
    void addTime(icalcomponent *event, icalproperty *property) const;
    void addOccurrences(icalcomponent *event, const Task &task, bool &rings);

    LocalZone m_zone;
    ExportOptions m_options;
    std::unique_ptr<LunarDays> m_lunarDays;
};

// The run modes as X-TOCKLY-RUN-MODE writes them.
std::string_view RunModeName(RunMode mode);
void AddExtension(icalcomponent *event, const char *name, std::string_view value);
std::optional<RunMode> RunModeFromName(std::string_view name);

}  // namespace tockly::calendar
