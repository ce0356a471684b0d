#pragma once

// A failure caused by a stored text comes back at every tick for as long as
// the text stays. It is reported when it appears, not again while it lasts;
// once a round has passed without it (the row was mended or deleted), it is
// reported again if it comes back.

#include <set>
#include <string>
#include <vector>

namespace tockly {

class LastingFailures final {
public:
    // The messages of the failures of one round (a second of the scan, an
    // update of a column); returns those the round before did not have, each
    // once, in the order given.
    std::vector<std::string> Round(const std::vector<std::string> &failures);

private:
    std::set<std::string> m_last;
};

}  // namespace tockly
