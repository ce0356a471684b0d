#pragma once

// The computer's time zone as a calendar file names it: an Olson name with the
// VTIMEZONE that libical's built-in zone information gives for it, UTC, or
// (when the zone has no name libical knows) floating local time, which every
// client reads as the wall-clock time the program itself rings at.

#include <string>
#include <string_view>

#include "calendar/IcalPointers.h"
#include "lunar/DateText.h"

namespace tockly::calendar {

class LocalZone final {
public:
    // The computer's zone: the TZ variable, else the zone /etc/localtime links
    // to, else /etc/timezone.
    static LocalZone Computer();
    // A zone by its Olson name; "UTC" and its aliases give UTC, an unknown
    // name (or a POSIX rule such as "CST-8") floating time.
    static LocalZone Named(std::string_view name);

    bool isUtc() const { return m_utc; }
    bool isFloating() const { return m_zone == nullptr; }
    // The Olson name; empty for UTC and floating time.
    const std::string &name() const { return m_name; }
    // libical's zone; the UTC zone for UTC, null for floating time.
    icaltimezone *zone() const { return m_zone; }

    // The VTIMEZONE a calendar carries for DTSTART;TZID=name(), its TZID the
    // plain Olson name; null for UTC and floating time.
    ComponentPtr vtimezone() const;

    // A wall-clock moment of this zone as a property's value: in UTC
    // (converted) for UTC, else the wall-clock time itself, to which
    // nameProperty adds the TZID.
    icaltimetype timeOf(const DateTime &wall) const;
    void nameProperty(icalproperty *property) const;

private:
    std::string m_name;
    icaltimezone *m_zone{nullptr};  // owned by libical's built-in table
    bool m_utc{false};
};

// A time read from a file as the computer's local wall-clock time: a time with
// a zone (UTC or TZID) is converted through the C library's local time, a
// floating time is taken as it stands, a date alone is its midnight.
DateTime LocalWallTime(const icaltimetype &time);

// A wall-clock time as a floating iCalendar time (no zone).
icaltimetype FloatingTimeOf(const DateTime &wall);

// The computer's local wall-clock time as a UTC time (for comparisons with
// times of other zones). A wall time that the clock skips or repeats is
// resolved as mktime resolves it.
icaltimetype UtcOfLocal(const DateTime &wall);

}  // namespace tockly::calendar
