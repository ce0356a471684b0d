#pragma once

// The remaining-time column of the countdown list, row by row at each tick of
// its timer. A row whose texts do not convert keeps its text and the rows
// after it are still updated; its failure is reported once while it lasts.

#include <optional>
#include <string>
#include <vector>

#include "scheduler/CountdownText.h"
#include "scheduler/LastingFailures.h"

namespace tockly {

class CountdownColumn final {
public:
    struct Update {
        std::vector<std::optional<std::string>> texts;  // per row; empty: the row keeps its text
        std::vector<std::string> newFailures;           // to report, each once while it lasts
    };

    Update Tick(const std::vector<CountdownRow> &rows, const DateTime &now);

private:
    LastingFailures m_failures;
};

}  // namespace tockly
