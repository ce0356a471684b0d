/*
 * Converts times read from iCalendar into std::time_t and back, using the C library's local time.
 * Times that carry a zone go through libical's zone conversion, while floating times and plain
 * dates are read as the computer's wall-clock time through mktime. ZonedValue attaches the zone
 * that a TZID parameter names before such a conversion, and TextOf reads a text property with an
 * empty fallback.
 */
#include "calendar/IcalMoments.h"

#include "calendar/LocalZone.h"

namespace tockly::calendar {

bool IsZoned(const icaltimetype &time)
{
    return !icaltime_is_date(time) && (icaltime_is_utc(time) || icaltime_get_timezone(time) != nullptr);
}

std::time_t MomentOf(const icaltimetype &time)
{
    if (IsZoned(time)) {
        const icaltimezone *zone = icaltime_get_timezone(time);
        // A UTC time may carry no zone object, so libical's UTC zone stands in.
        return icaltime_as_timet_with_zone(time, zone != nullptr ? zone : icaltimezone_get_utc_timezone());
    }
    // A plain date leaves the hour, minute and second at zero, so it counts as local midnight.
    std::tm local{};
    local.tm_year = time.year - 1900;
    local.tm_mon = time.month - 1;
    local.tm_mday = time.day;
    if (!icaltime_is_date(time)) {
        local.tm_hour = time.hour;
        local.tm_min = time.minute;
        local.tm_sec = time.second;
    }
    // A value of -1 lets mktime decide whether daylight time applies at that wall time.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::time_t MomentOfLocal(const DateTime &wall)
{
    return MomentOf(FloatingTimeOf(wall));
}

DateTime LocalOf(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, {local.tm_hour, local.tm_min, local.tm_sec}};
}

icaltimetype ZonedValue(icalcomponent *item, icalproperty *property, icaltimetype time)
{
    // Dates and UTC times need no zone. A TZID found neither in the calendar nor among the
    // built-in zones leaves the zone null, so the time reads as floating.
    if (icaltime_is_date(time) || icaltime_is_utc(time))
        return time;
    if (icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
        const char *name = icalparameter_get_tzid(tzid);
        icalcomponent *calendar = icalcomponent_get_parent(item);
        icaltimezone *zone = calendar != nullptr ? icalcomponent_get_timezone(calendar, name) : nullptr;
        if (zone == nullptr)
            zone = icaltimezone_get_builtin_timezone(name);
        time.zone = zone;
    }
    return time;
}

std::string TextOf(icalcomponent *item, icalproperty_kind kind)
{
    icalproperty *property = icalcomponent_get_first_property(item, kind);
    if (property == nullptr)
        return {};
    const char *text = icalvalue_get_text(icalproperty_get_value(property));
    // A property whose value is not text, or has none, gives an empty string.
    return text != nullptr ? text : "";
}

}  // namespace tockly::calendar
