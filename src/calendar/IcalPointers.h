#pragma once

// Owning pointers for libical's objects, so that every early return frees them.

#include <libical/ical.h>

#include <memory>

namespace tockly::calendar {

struct ComponentFree {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

struct RecurIteratorFree {
    void operator()(icalrecur_iterator *iterator) const { icalrecur_iterator_free(iterator); }
};
using RecurIteratorPtr = std::unique_ptr<icalrecur_iterator, RecurIteratorFree>;

struct TimezoneFree {
    void operator()(icaltimezone *zone) const { icaltimezone_free(zone, 1); }
};
using TimezonePtr = std::unique_ptr<icaltimezone, TimezoneFree>;

}  // namespace tockly::calendar
