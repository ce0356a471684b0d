/*
 * Turns each row's remaining time into a text per tick; failed rows stay empty and their messages
 * pass through m_failures.
 */
#include "scheduler/CountdownColumn.h"

namespace tockly {

CountdownColumn::Update CountdownColumn::Tick(const std::vector<CountdownRow> &rows, const DateTime &now)
{
    Update update;
    std::vector<std::string> failures;
    update.texts.reserve(rows.size());
    for (const CountdownRow &row : rows) {
        try {
            update.texts.push_back(CountdownText(row, now));
        } catch (const ConversionError &error) {
            // The empty slot keeps texts aligned with rows, so later rows still update.
            update.texts.emplace_back();
            failures.emplace_back(error.what());
        }
    }
    update.newFailures = m_failures.Round(failures);
    return update;
}

}  // namespace tockly
