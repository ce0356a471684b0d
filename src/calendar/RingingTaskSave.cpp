#include "calendar/RingingTaskSave.h"

#include "calendar/CalendarError.h"
#include "calendar/ItemMoments.h"
#include "calendar/ItemPatch.h"
#include "store/CalendarLinkTable.h"
#include "store/KeptItemTable.h"
#include "store/RingMomentTable.h"
#include "store/TaskTable.h"

namespace tockly::calendar {

namespace {

constexpr const char *kRuleCannotMove = "这个日历项的循环规则不能移到这一天或这个时间，请在建立它的日历程序里修改";
constexpr const char *kUpdateFailed = "修改任务失败请重试";

std::string momentOf(const Task &task)
{
    return FormatDateTime({*task.date, *task.time});
}

}  // namespace

TaskSaveResult SaveRingingTask(const Task &before, const Task &after, const DateTime &now, TaskTable *table)
{
    if (table == nullptr)
        return SaveTask(after, before.id, now, table);
    const bool moving = after.date != before.date || after.time != before.time;
    TaskSaveResult result;
    try {
        table->Transaction([&] {
            CalendarLinkTable links(*table);
            KeptItemTable items(*table);
            std::optional<CalendarLink> link = links.LinkOf(before.id);
            std::optional<KeptItem> item = moving && link && !link->occurrence ? items.item(link->uid) : std::nullopt;
            if (item) {
                // Patched as the task is written: active, so nothing is acknowledged here.
                Task written = after;
                written.active = true;
                // A change not yet written into the item is measured from the moment it was read at.
                const std::string from = link->moment.empty() ? momentOf(before) : link->moment;
                item->text = PatchItem({item->text, from}, written, now);
            }
            result = SaveTask(after, before.id, now, table);
            if (!result.saved)
                return;
            RingMomentTable moments(*table);
            if (item) {
                // The weekdays may have moved with the item.
                moments.markRinging(before.id, KeptItemRuleWords(item->text));
                items.keep(*item);
                // The item now stands at the task's moment: nothing is left to move.
                if (!link->moment.empty()) {
                    link->moment = momentOf(after);
                    links.Save(*link);
                }
                RefreshItemMoments(*table, now);
            }
            moments.showRuleWords(before.id);
        });
    } catch (const CalendarError &error) {
        return TaskSaveResult{false, 0, kRuleCannotMove, false, false, error.what()};
    } catch (const DatabaseError &error) {
        return TaskSaveResult{false, 0, kUpdateFailed, false, true, error.what()};
    }
    return result;
}

}  // namespace tockly::calendar
