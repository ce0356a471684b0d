#include "scheduler/Snooze.h"

#include "store/DueText.h"

namespace tockly {

DateTime SnoozeMoment(const DateTime &now, const SnoozeDelay &delay)
{
    return AddSeconds(now, delay.seconds);
}

TaskRecord SnoozeCopy(const std::string &tasktype, const std::string &taskname, const std::string &taskmemo,
    const DateTime &moment)
{
    return TaskRecord{
        .tasktype = tasktype,
        .taskname = taskname,
        .taskmemo = taskmemo,
        .taskdate = FormatDate(moment.date),
        .tasktime = ComposeDueText(moment.date, moment.time, 1),
        .tasktimetype = std::string{"阳历"},
        .xhtype = std::string{"1"},
        .tasktemptime = FormatTime(moment.time),
        .Exetype = {},
        .stype = std::string{"0"},
    };
}

TaskRecord ShutdownSnoozeCopy(const std::string &taskname, const DateTime &moment)
{
    return SnoozeCopy("关机", taskname, {}, moment);
}

}  // namespace tockly
