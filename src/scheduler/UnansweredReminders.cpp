/*
 * Matches the stored unanswered marks against the grid's active tasks. A mark stays unanswered
 * only while its task is still an active one-time task whose stored date and time equal those in
 * the mark; such a mark becomes a missed reminder and every other mark is listed as answered.
 * MarkOfRinging writes those stored date and time texts into each mark, together with the ring
 * moment as text.
 */
#include "scheduler/UnansweredReminders.h"

#include <unordered_map>

#include "store/TaskKinds.h"

namespace tockly {

namespace {

// The moment of a mark still unanswered; none once it is answered, or when
// its moment does not read (a damaged mark tells nothing).
std::optional<DateTime> unansweredMoment(const UnansweredMark &mark, const Task *task)
{
    if (task == nullptr || !task->stored || !task->kind || task->repeat != Repeat::Once
        || task->stored->date != mark.date || task->stored->time != mark.time)
        return std::nullopt;
    try {
        return ReadDateTime(mark.moment);
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

}  // namespace

UnansweredReminders FindUnanswered(const std::vector<UnansweredMark> &marks, const UpcomingGrid &grid)
{
    std::unordered_map<std::int64_t, const Task *> active;
    // Grid rows are numbered from 1 to UpcomingCount. For a duplicate id the first task is kept,
    // because emplace does not replace an existing key.
    for (int number = 1; number <= grid.UpcomingCount(); ++number)
        active.emplace(grid.task(number).id, &grid.task(number));
    UnansweredReminders found;
    for (const UnansweredMark &mark : marks) {
        const auto task = active.find(mark.taskId);
        const Task *still = task == active.end() ? nullptr : task->second;
        if (const std::optional<DateTime> moment = unansweredMoment(mark, still))
            found.reminders.push_back(MissedReminder{*moment, 1, *still, Describe(*still->kind).shownLate});
        else
            found.answered.push_back(mark.taskId);
    }
    return found;
}

std::optional<UnansweredMark> MarkOfRinging(const Task &task, const DateTime &moment)
{
    if (task.repeat != Repeat::Once || !task.stored)
        return std::nullopt;
    return UnansweredMark{task.id, FormatDateTime(moment), task.stored->date, task.stored->time};
}

}  // namespace tockly
