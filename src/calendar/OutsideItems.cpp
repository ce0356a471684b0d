#include "calendar/OutsideItems.h"

#include <set>
#include <vector>

#include "calendar/IcalPointers.h"
#include "calendar/OlderSyncItem.h"
#include "calendar/TocklyProperties.h"

namespace tockly::calendar {

namespace {

bool isItem(icalcomponent *component)
{
    const icalcomponent_kind kind = icalcomponent_isa(component);
    return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT;
}

// The TZIDs the component's properties name.
void namedZones(icalcomponent *component, std::set<std::string> &zones)
{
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

void addItems(icalcomponent *calendar, std::map<std::string, std::string> &texts)
{
    std::map<std::string, std::vector<icalcomponent *>> byUid;
    std::set<std::string> ours;
    for (icalcomponent *child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child != nullptr;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const char *uid = isItem(child) ? icalcomponent_get_uid(child) : nullptr;
        if (uid == nullptr)
            continue;
        byUid[uid].push_back(child);
        if (WrittenHere(child))
            ours.insert(uid);
    }
    for (const auto &[uid, items] : byUid) {
        if (ours.contains(uid))
            continue;
        const ComponentPtr kept{icalcomponent_new_vcalendar()};
        for (icalproperty *property = icalcomponent_get_first_property(calendar, ICAL_ANY_PROPERTY);
             property != nullptr; property = icalcomponent_get_next_property(calendar, ICAL_ANY_PROPERTY))
            icalcomponent_add_property(kept.get(), icalproperty_new_clone(property));
        std::set<std::string> zones;
        for (icalcomponent *item : items)
            namedZones(item, zones);
        for (icalcomponent *zone = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             zone != nullptr; zone = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            if (zones.contains(zoneId(zone)))
                icalcomponent_add_component(kept.get(), icalcomponent_new_clone(zone));
        }
        for (icalcomponent *item : items)
            icalcomponent_add_component(kept.get(), icalcomponent_new_clone(item));
        char *text = icalcomponent_as_ical_string_r(kept.get());
        texts[uid] = text;
        icalmemory_free_buffer(text);
    }
}

}  // namespace

bool WrittenHere(icalcomponent *item)
{
    for (icalproperty *property = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); property != nullptr;
         property = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        if (std::string_view(icalproperty_get_x_name(property)) == kRepeatProperty)
            return true;
    }
    return IsOlderSyncItem(item);
}

std::map<std::string, std::string> OutsideItemTexts(icalcomponent *root)
{
    std::map<std::string, std::string> texts;
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        addItems(root, texts);
    for (icalcomponent *calendar = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
         calendar != nullptr; calendar = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        addItems(calendar, texts);
    return texts;
}

}  // namespace tockly::calendar
