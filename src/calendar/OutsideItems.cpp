/*
 * Builds the standalone iCalendar text kept for another program's item, and tells apart the items
 * this program wrote. KeptItemText copies the source calendar's own properties and adds VERSION
 * and PRODID where they are missing. It then adds the VTIMEZONEs whose TZID the items name and
 * clones of the items, and serialises the result. namedZones and zoneId supply the zone match.
 */
#include "calendar/OutsideItems.h"

#include <set>
#include <vector>

#include "calendar/IcalPointers.h"
#include "calendar/OlderSyncItem.h"
#include "calendar/TocklyProperties.h"

namespace tockly::calendar {

namespace {

// The TZIDs the component's properties name.
void namedZones(icalcomponent *component, std::set<std::string> &zones)
{
    // Only the component's own properties are scanned; TZIDs on its subcomponents are not
    // gathered.
    for (icalproperty *property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        if (icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
            zones.insert(icalparameter_get_tzid(tzid));
    }
}

std::string zoneId(icalcomponent *vtimezone)
{
    const icalproperty *tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
    const char *id = tzid != nullptr ? icalproperty_get_tzid(tzid) : nullptr;
    return id != nullptr ? id : "";
}

}  // namespace

// Today's form is marked by the kRepeatProperty X property; any other item falls back to the older
// form's test.
bool WrittenHere(icalcomponent *item)
{
    for (icalproperty *property = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        if (std::string_view(icalproperty_get_x_name(property)) == kRepeatProperty)
            return true;
    }
    return IsOlderSyncItem(item);
}

std::string KeptItemText(icalcomponent *calendar, const std::vector<icalcomponent *> &items)
{
    // Owned by ComponentPtr, and everything added to it is a clone, so the caller's components
    // stay untouched.
    const ComponentPtr kept{icalcomponent_new_vcalendar()};
    if (calendar != nullptr) {
        for (icalproperty *property = icalcomponent_get_first_property(calendar, ICAL_ANY_PROPERTY);
             property != nullptr; property = icalcomponent_get_next_property(calendar, ICAL_ANY_PROPERTY))
            icalcomponent_add_property(kept.get(), icalproperty_new_clone(property));
    }
    // A calendar that names neither is still one other programs read.
    if (icalcomponent_get_first_property(kept.get(), ICAL_VERSION_PROPERTY) == nullptr)
        icalcomponent_add_property(kept.get(), icalproperty_new_version("2.0"));
    if (icalcomponent_get_first_property(kept.get(), ICAL_PRODID_PROPERTY) == nullptr)
        icalcomponent_add_property(kept.get(), icalproperty_new_prodid("-//Tockly2011//kept item//ZH"));
    std::set<std::string> zones;
    for (icalcomponent *item : items)
        namedZones(item, zones);
    // Zones go in before the items, and only the named ones, so an unused VTIMEZONE of the source
    // calendar is left out; with a null calendar no zone is kept.
    if (calendar != nullptr) {
        for (icalcomponent *zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             zone != nullptr; zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            if (zones.contains(zoneId(zone)))
                icalcomponent_add_component(kept.get(), icalcomponent_new_clone(zone));
        }
    }
    for (icalcomponent *item : items)
        icalcomponent_add_component(kept.get(), icalcomponent_new_clone(item));
    // libical's buffer is copied into the string before it is freed.
    char *text = icalcomponent_as_ical_string_r(kept.get());
    std::string written{text};
    icalmemory_free_buffer(text);
    return written;
}

}  // namespace tockly::calendar
