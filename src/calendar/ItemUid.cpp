/*
 * Makes new random UIDs for the items this program writes and reads the UID of an item's text.
 * UidOfItem accepts text whose root is the VEVENT or VTODO itself, a VCALENDAR holding it, or a
 * wrapper holding a VCALENDAR, and it prefers an event to a to-do.
 */
#include "calendar/ItemUid.h"

#include <array>
#include <random>

#include "calendar/IcalPointers.h"

namespace tockly::calendar {

namespace {

constexpr std::size_t kLongestUid = 1024;

}  // namespace

std::string NewUid()
{
    static constexpr std::array<char, 16> kHex{
        '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    // Each of the 32 hex digits comes from the low four bits of a fresh random_device draw, with a
    // dash before digits 9, 13, 17 and 21, giving 8-4-4-4-12 groups.
    std::random_device random;
    std::string uid;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            uid += '-';
        uid += kHex[random() & 0xF];
    }
    return uid + "@tockly2011";
}

std::string UidOfItem(std::string_view text)
{
    const ComponentPtr root{icalparser_parse_string(std::string(text).c_str())};
    if (!root)
        return {};
    // Only the first VCALENDAR under the root is searched, and the first UID found wins; an
    // over-long UID is cut to kLongestUid characters.
    for (const icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
        icalcomponent *item = icalcomponent_isa(root.get()) == kind
            ? root.get()
            : icalcomponent_get_first_component(root.get(), kind);
        if (item == nullptr) {
            icalcomponent *calendar = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
            item = calendar != nullptr ? icalcomponent_get_first_component(calendar, kind) : nullptr;
        }
        if (const char *uid = item != nullptr ? icalcomponent_get_uid(item) : nullptr)
            return std::string(uid).substr(0, kLongestUid);
    }
    return {};
}

}  // namespace tockly::calendar
