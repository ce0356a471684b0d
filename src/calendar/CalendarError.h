#pragma once

#include <stdexcept>

namespace tockly::calendar {

// A calendar file that cannot be read; the message names the file and, where
// one is to blame, its line ("a.ics:12: ...").
class CalendarError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tockly::calendar
