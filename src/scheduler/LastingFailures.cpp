/*
 * Reports a message only in the first round it appears after a round without it.
 */
#include "scheduler/LastingFailures.h"

namespace tockly {

std::vector<std::string> LastingFailures::Round(const std::vector<std::string> &failures)
{
    std::set<std::string> current;
    std::vector<std::string> appeared;
    for (const std::string &failure : failures) {
        // insert also drops repeats within one round.
        if (current.insert(failure).second && !m_last.contains(failure))
            appeared.push_back(failure);
    }
    m_last = std::move(current);
    return appeared;
}

}  // namespace tockly
