// Other programs' items rung as they say, on a computer in Asia/Shanghai (TZ
// set by the test): the expansion of each fixture in rings/ gives exactly the
// moments and titles of rings/expected.txt (which check_rings.py holds
// against a reference expansion), and an imported item rings at each of them
// through the upcoming grid and the due scan, never by its row's own rule.

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/CalendarFile.h"
#include "calendar/CalendarTransfer.h"
#include "calendar/EventReader.h"
#include "calendar/ItemMoments.h"
#include "calendar/ItemRings.h"
#include "scheduler/DueScan.h"
#include "scheduler/TaskOccurrences.h"
#include "store/RingMomentTable.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"
#include "support/TempProgramFolder.h"

namespace tockly::calendar {
namespace {

const std::string kRings = std::string(TOCKLY_CALENDAR_DATA) + "/rings/";

std::string fixture(const std::string &name)
{
    std::ifstream in(kRings + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Expected {
    std::string file;
    std::string uid;
    DateTime from;
    DateTime to;
    std::vector<std::string> rings;  // "yyyy-mm-dd hh:nn:ss title"
};

std::vector<Expected> expectations()
{
    std::vector<Expected> items;
    std::istringstream lines(fixture("expected.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("== ")) {
            std::istringstream parts(line.substr(3));
            Expected item;
            std::string from;
            std::string to;
            parts >> item.file >> item.uid >> from >> to;
            item.from = {ReadDate(from), {}};
            item.to = {ReadDate(to), {}};
            items.push_back(item);
        } else if (!line.empty() && !line.starts_with("#")) {
            items.back().rings.push_back(line);
        }
    }
    return items;
}

TEST(ItemRings, EachFixtureRingsAtItsExpectedMomentsWithItsOwnTitles)
{
    const std::vector<Expected> items = expectations();
    ASSERT_EQ(items.size(), 10U);
    for (const Expected &item : items) {
        std::vector<std::string> rang;
        for (const ItemRing &ring : RingsOfKeptItem(fixture(item.file), item.uid, item.from, item.to).rings)
            rang.push_back(FormatDateTime(ring.moment) + " " + ring.title);
        EXPECT_EQ(rang, item.rings) << item.file << " " << item.uid;
    }
}

TEST(ItemRings, TheOverrideRingsWithItsOwnMemo)
{
    const ItemRings rings = RingsOfKeptItem(
        fixture("google-override-alarm.ics"), "weekly-review@google.com", {{2027, 1, 1}, {}}, {{2027, 3, 1}, {}});
    ASSERT_EQ(rings.rings.size(), 1U);
    EXPECT_EQ(rings.rings[0].memo, "在三楼");
}

// How each item reads: one task ringing on the item, its repeat in words,
// and what the reading notes.
TEST(ItemRings, EachItemIsOneTaskWithItsRuleInWords)
{
    struct Case {
        const char *file;
        std::vector<std::string> tasks;  // "title | words"
        std::size_t notes;
    };
    const Case cases[] = {
        {"byday-count.ics", {"站会 | 每周一、三、五，共5次，另有例外"}, 0},
        {"google-override-alarm.ics", {"周会 | 每周一，共4次，另有例外"}, 0},
        {"orphan-override.ics", {"受邀的一次评审 | 按日历项"}, 1},
        {"exchange-allday-exdate.ics", {"值班 | 每天，共5次，另有例外"}, 0},
        {"alarm-repeat.ics", {"赶火车 | 按日历项"}, 0},
        {"cancelled-occurrence.ics", {"晨跑 | 每天，共3次，另有例外"}, 1},
        {"todo-alarms.ics", {"写日报 | 每天，共2次"}, 0},
        {"rscale-chinese.ics", {"Chinese New Year | 每年农历正月初一"}, 0},
    };
    for (const Case &c : cases) {
        const ComponentPtr calendar = ParseCalendar(fixture(c.file), c.file).root;
        const CalendarReading reading = TasksFromCalendar(calendar.get(), ImportOptions{{{2027, 1, 1}, {}}, false});
        std::vector<std::string> tasks;
        for (const ImportedTask &read : reading.tasks) {
            EXPECT_TRUE(read.ringsOnItem) << c.file << " " << read.task.title;
            EXPECT_TRUE(reading.keptItems.contains(read.uid)) << c.file;
            tasks.push_back(read.task.title + " | " + read.ruleWords);
        }
        EXPECT_EQ(tasks, c.tasks) << c.file;
        EXPECT_EQ(reading.notes.size(), c.notes) << c.file;
    }
}

// Records each reminder the scan shows, with its moment.
class Shown final : public TaskDispatcher {
public:
    void showReminder(const Task &task) override { shown.push_back(FormatDateTime(now) + " " + task.title); }
    void warnShutdown(const Task &) override {}
    void LaunchTaskProgram(const std::string &, RunMode) override {}
    void ExpireTask(std::int64_t) override {}
    void ReportScanError(const std::string &message) override { shown.push_back("error " + message); }

    DateTime now;
    std::vector<std::string> shown;
};

TEST(ItemRings, AnImportedItemRingsAtEveryMomentThroughTheGridAndTheScan)
{
    test::TempProgramFolder folder;
    const auto file = TaskTable::DatabaseFile(folder.path());
    TaskTable::Create(file);
    const auto table = TaskTable::Open(file);
    const DateTime now{{2027, 2, 1}, {}};
    const ComponentPtr calendar = ParseCalendar(fixture("byday-count.ics"), "byday-count.ics").root;
    const CalendarReading reading = TasksFromCalendar(calendar.get(), ImportOptions{now, false});
    EXPECT_EQ(ImportTasks(*table, reading, now).added, 1);
    // Read again, the item is there already: nothing doubles.
    EXPECT_EQ(ImportTasks(*table, reading, now).alreadyThere, 1);

    UpcomingGrid grid;
    grid.Reload(*table);
    ASSERT_EQ(grid.UpcomingCount(), 1);
    // The list shows the rule in words.
    EXPECT_EQ(grid.cell(kDueTextColumn, 1), "每周一、三、五，共5次，另有例外");
    const std::vector<DateTime> expected{{{2027, 3, 1}, {13, 0, 0}}, {{2027, 3, 3}, {15, 0, 0}},
        {{2027, 3, 5}, {13, 0, 0}}, {{2027, 3, 8}, {13, 0, 0}}, {{2027, 3, 10}, {13, 0, 0}}};
    EXPECT_EQ(FindTaskOccurrences(grid.row(1), now, {{2028, 1, 1}, {}}).moments, expected);

    // The scan, second by second through the days around each ring.
    Shown dispatcher;
    DueScan scan{grid, dispatcher};
    for (const DateTime &day : {DateTime{{2027, 3, 1}, {12, 59, 58}}, DateTime{{2027, 3, 3}, {12, 59, 58}},
             DateTime{{2027, 3, 3}, {14, 59, 58}}, DateTime{{2027, 3, 10}, {12, 59, 58}}}) {
        scan.StartAfter(day);
        for (int second = 1; second <= 3; ++second) {
            dispatcher.now = AddSeconds(day, second);
            scan.Tick(dispatcher.now);
        }
    }
    EXPECT_EQ(dispatcher.shown, (std::vector<std::string>{"2027-03-01 13:00:00 站会", "2027-03-03 15:00:00 站会改期",
                                    "2027-03-10 13:00:00 站会"}));
}

TEST(ItemRings, ARefreshFollowsTheKeptItemAndDropsWhatIsGone)
{
    test::TempProgramFolder folder;
    const auto file = TaskTable::DatabaseFile(folder.path());
    TaskTable::Create(file);
    const auto table = TaskTable::Open(file);
    const DateTime now{{2027, 1, 1}, {}};
    const ComponentPtr calendar = ParseCalendar(fixture("rscale-chinese.ics"), "rscale-chinese.ics").root;
    ImportTasks(*table, TasksFromCalendar(calendar.get(), ImportOptions{now, false}), now);
    RingMomentTable moments(*table);
    std::map<std::int64_t, std::vector<RingMoment>> found = moments.momentsFrom(now);
    ASSERT_EQ(found.size(), 1U);
    ASSERT_FALSE(found.begin()->second.empty());
    EXPECT_EQ(found.begin()->second.front().moment, (DateTime{{2027, 2, 6}, {9, 0, 0}}));
    // A year on, the next New Year is the first to come, and the horizon reaches further.
    EXPECT_TRUE(RefreshItemMoments(*table, {{2027, 6, 1}, {}}).empty());
    found = moments.momentsFrom({{2027, 6, 1}, {}});
    ASSERT_FALSE(found.begin()->second.empty());
    EXPECT_EQ(found.begin()->second.front().moment, (DateTime{{2028, 1, 26}, {9, 0, 0}}));
    // The task deleted, its moments go with it.
    table->Delete(found.begin()->first);
    EXPECT_TRUE(moments.momentsFrom(now).empty());
}

}  // namespace
}  // namespace tockly::calendar
