#pragma once

// The UIDs of calendar items: one maker for every item this program writes
// (files and sync alike), and the UID of an item's text as libical reads it.

#include <string>
#include <string_view>

namespace tockly::calendar {

// A new random UID ("…@tockly2011").
std::string NewUid();

// The UID of the first event or to-do of an item's text; empty when the text
// does not read or has none.
std::string UidOfItem(std::string_view text);

}  // namespace tockly::calendar
