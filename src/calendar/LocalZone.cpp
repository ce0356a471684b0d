/*
 * Finds the computer's time zone and expresses wall-clock times in it for calendar files. Computer
 * reads the zone name from the TZ variable, the /etc/localtime link or /etc/timezone, and Named
 * maps it to UTC, to libical's built-in zone, or to floating time when libical does not know it.
 * LocalZone then gives the VTIMEZONE and TZID to write with a time, and the free functions convert
 * between icaltimetype and DateTime.
 */
#include "calendar/LocalZone.h"

#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tockly::calendar {

namespace {

constexpr std::array<std::string_view, 8> kUtcNames{
    "UTC", "Etc/UTC", "UCT", "Etc/UCT", "Zulu", "Etc/Zulu", "Universal", "Etc/Universal"};

// The part of a zoneinfo path after ".../zoneinfo/", or the text itself.
std::string zoneNameOf(std::string_view text)
{
    // A TZ value may begin with a colon, as in ":Europe/Berlin". A link such as
    // "/usr/share/zoneinfo/posix/Asia/Shanghai" becomes "Asia/Shanghai".
    if (!text.empty() && text.front() == ':')
        text.remove_prefix(1);
    constexpr std::string_view kMarker = "zoneinfo/";
    if (const std::size_t at = text.rfind(kMarker); at != std::string_view::npos)
        text.remove_prefix(at + kMarker.size());
    // Debian keeps right/ and posix/ copies of every zone.
    for (const std::string_view copy : {"posix/", "right/"}) {
        if (text.starts_with(copy))
            text.remove_prefix(copy.size());
    }
    return std::string(text);
}

std::string computerZoneName()
{
    // A TZ holding a POSIX rule passes through unchanged, and Named then gives floating time.
    if (const char *tz = std::getenv("TZ"); tz != nullptr && *tz != '\0')
        return zoneNameOf(tz);
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error)
        return zoneNameOf(link.string());
    std::ifstream file("/etc/timezone");
    std::string name;
    if (std::getline(file, name))
        return zoneNameOf(name);
    // When none of the sources gives a name, UTC is assumed.
    return "UTC";
}

}  // namespace

LocalZone LocalZone::Computer()
{
    return Named(computerZoneName());
}

LocalZone LocalZone::Named(std::string_view name)
{
    LocalZone zone;
    for (const std::string_view utc : kUtcNames) {
        if (name == utc) {
            zone.m_utc = true;
            zone.m_zone = icaltimezone_get_utc_timezone();
            return zone;
        }
    }
    const std::string owned(name);
    // An unknown name leaves both m_zone null and m_name empty, which is the floating state.
    zone.m_zone = icaltimezone_get_builtin_timezone(owned.c_str());
    if (zone.m_zone != nullptr)
        zone.m_name = owned;
    return zone;
}

ComponentPtr LocalZone::vtimezone() const
{
    if (m_utc || m_zone == nullptr)
        return nullptr;
    // The built-in component is cloned so that renaming the TZID leaves libical's table untouched;
    // the caller owns the copy.
    ComponentPtr copy{icalcomponent_new_clone(icaltimezone_get_component(m_zone))};
    // libical names its built-in zones with a prefix of its own; clients
    // recognise the plain Olson name.
    icalproperty *tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY);
    icalproperty_set_tzid(tzid, m_name.c_str());
    return copy;
}

icaltimetype LocalZone::timeOf(const DateTime &wall) const
{
    return m_utc ? UtcOfLocal(wall) : FloatingTimeOf(wall);
}

void LocalZone::nameProperty(icalproperty *property) const
{
    // UTC and floating zones add no TZID: UTC carries its zone in the value, and floating time has
    // none.
    if (!m_name.empty())
        icalproperty_add_parameter(property, icalparameter_new_tzid(m_name.c_str()));
}

DateTime LocalWallTime(const icaltimetype &time)
{
    // A date alone becomes midnight of that day, since DateTime's time part is left at its
    // default.
    if (icaltime_is_date(time))
        return {{time.year, time.month, time.day}, {}};
    const icaltimezone *zone = icaltime_get_timezone(time);
    if (zone == nullptr && !icaltime_is_utc(time))
        return {{time.year, time.month, time.day}, {time.hour, time.minute, time.second}};
    // A zoned or UTC time is first made an absolute moment, then read back through the C library's
    // local time.
    const std::time_t moment = icaltime_as_timet_with_zone(time, zone != nullptr ? zone : icaltimezone_get_utc_timezone());
    std::tm local{};
    localtime_r(&moment, &local);
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, {local.tm_hour, local.tm_min, local.tm_sec}};
}

icaltimetype FloatingTimeOf(const DateTime &wall)
{
    icaltimetype time = icaltime_null_time();
    time.year = wall.date.year;
    time.month = wall.date.month;
    time.day = wall.date.day;
    time.hour = wall.time.hour;
    time.minute = wall.time.minute;
    time.second = wall.time.second;
    return time;
}

icaltimetype UtcOfLocal(const DateTime &wall)
{
    std::tm local{};
    local.tm_year = wall.date.year - 1900;
    local.tm_mon = wall.date.month - 1;
    local.tm_mday = wall.date.day;
    local.tm_hour = wall.time.hour;
    local.tm_min = wall.time.minute;
    local.tm_sec = wall.time.second;
    // -1 lets mktime decide whether daylight saving time applies to the wall time.
    local.tm_isdst = -1;
    return icaltime_from_timet_with_zone(std::mktime(&local), 0, icaltimezone_get_utc_timezone());
}

}  // namespace tockly::calendar
