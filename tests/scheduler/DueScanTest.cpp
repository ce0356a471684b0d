/*
 * Drives DueScan over an UpcomingGrid filled from task records, and checks through a recording
 * TaskDispatcher which reminders, shutdown warnings, program launches, expiries and error reports
 * each tick produces, and in what order. The dispatcher refills the grid whenever its tasks
 * change, including from inside a scan when a one-time program expires. This shows how a scan
 * copes with the grid changing under it. Tick examines the seconds since the last examined one, at
 * most the sixty ending at the tick, and returns the range it passed over. It reports each
 * distinct failing row message once while it lasts.
 */
#include "scheduler/DueScan.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scheduler/TaskRows.h"
#include "store/TaskRow.h"

namespace tockly {
namespace {

using test::MakeTask;
using test::RuleTexts;

// Records what the scan asks for. Its expiry removes the task and reloads the
// grid at once, as the main window's does.
class RecordingDispatcher final : public TaskDispatcher {
public:
    // Fills the grid at once, so a DueScan built right after sees the tasks.
    RecordingDispatcher(UpcomingGrid &grid, std::vector<TaskRecord> tasks) : m_grid{grid}, m_tasks{std::move(tasks)}
    {
        reload();
    }

    void showReminder(const Task &task) override { record("hint ", task); }
    void warnShutdown(const Task &task) override { record("off ", task); }
    // The run mode is recorded as its integer value, so run-mode text "3" appears as "launch
    // /bin/app 3"; this call gets no task, so program actions are counted by path.
    void LaunchTaskProgram(const std::string &path, RunMode runMode) override
    {
        calls.push_back("launch " + path + " " + std::to_string(static_cast<int>(runMode)));
        ++actions[path];
    }
    // Removes the task and refills the grid before returning, so the scan that called it goes on
    // over a grid without that row, in the middle of the same second.
    void ExpireTask(std::int64_t id) override
    {
        calls.push_back("expire " + std::to_string(id));
        std::erase_if(m_tasks, [&](const TaskRecord &task) { return task.id == id; });
        reload();
    }
    // Runs whileReportShown before returning, so a test can tick the scan again from inside a
    // report.
    void ReportScanError(const std::string &message) override
    {
        calls.push_back("error " + message);
        if (whileReportShown)
            whileReportShown();
    }

    void setTasks(std::vector<TaskRecord> tasks)
    {
        m_tasks = std::move(tasks);
        reload();
    }

    std::vector<std::string> calls;
    std::map<std::string, int> actions;  // by id, or by path for programs
    // Runs inside a report, as the nested event loop of a box waiting for its answer would.
    std::function<void()> whileReportShown;

private:
    void reload() { m_grid.Fill(test::TasksOf(m_tasks)); }
    // Joins the id, heading, calendar text, due text, memo and repeat code with '|' so one string
    // shows every row text handed over, and counts one action for the id.
    void record(const std::string &what, const Task &task)
    {
        const std::string id = std::to_string(task.id);
        const StoredTexts texts = TextsOf(task);
        calls.push_back(what + id + "|" + TaskHeading(task) + "|" + texts.calendar + "|" + task.dueText + "|"
            + task.memo + "|" + texts.repeat);
        ++actions[id];
    }

    UpcomingGrid &m_grid;
    std::vector<TaskRecord> m_tasks;
};

// Every tick of the single-day tests falls on 3 November 2011, the date dailyAt gives its tasks.
DateTime at(int hour, int minute, int second)
{
    return {{2011, 11, 3}, {hour, minute, second}};
}

// Builds the rule texts of a task of the given kind repeating daily (code "3") on the solar
// calendar from 3 November 2011.
RuleTexts dailyAt(const char *time, const char *kind = "闹钟")
{
    return {kind, "阳历", "3", time, "2011-11-03"};
}

// Keeps the "error " calls in order, so tests can count reports apart from actions.
std::vector<std::string> errorsOf(const std::vector<std::string> &calls)
{
    std::vector<std::string> errors;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(errors),
        [](const std::string &call) { return call.starts_with("error "); });
    return errors;
}

struct ScanFixture : ::testing::Test {
    UpcomingGrid grid;
};

TEST_F(ScanFixture, EmptyGridDoesNothing)
{
    RecordingDispatcher dispatcher{grid, {}};
    DueScan scan{grid, dispatcher};
    // With no rows, a tick makes no dispatcher call at all, not even an error.
    scan.Tick(at(8, 0, 0));
    EXPECT_TRUE(dispatcher.calls.empty());
}

TEST_F(ScanFixture, EveryKindActsInGridOrderWithItsRowTexts)
{
    TaskRecord reminder = MakeTask(6, {"日程", "农历", "3", "08:00:00", "2013-12-04"}, "带上 '伞'");
    // The reminder's own due text is set apart from its rule, and the expected call shows this row
    // text is passed on as it stands.
    reminder.dueText = "每天 08:00:00";
    RecordingDispatcher dispatcher{grid,
        {reminder, MakeTask(5, dailyAt("08:00:00", "闹钟")), MakeTask(4, dailyAt("08:00:00", "关机")),
            MakeTask(3, dailyAt("08:00:00", "计时")), MakeTask(2, dailyAt("08:00:00", "程序"), "/bin/app", "3"),
            MakeTask(1, dailyAt("08:00:01", "闹钟"))}};
    DueScan scan{grid, dispatcher};
    scan.Tick(at(8, 0, 0));
    // Rows act in grid order, highest id first: 计时 gets a reminder like 闹钟, and 关机 gets a shutdown
    // warning. Task 1, due at 08:00:01, does not act, since a first tick examines only its own
    // second.
    const std::vector<std::string> expected{
        "hint 6|[日程]任务6|农历|每天 08:00:00|带上 '伞'|3",
        "hint 5|[闹钟]任务5|阳历|2011-11-03 08:00:00||3",
        "off 4|[关机]任务4|阳历|2011-11-03 08:00:00||3",
        "hint 3|[计时]任务3|阳历|2011-11-03 08:00:00||3",
        "launch /bin/app 3",
    };
    EXPECT_EQ(dispatcher.calls, expected);
}

TEST_F(ScanFixture, OneTimeProgramExpiresInItsSecondAndTheNextRowStillActs)
{
    RecordingDispatcher dispatcher{grid,
        {MakeTask(9, {"程序", "阳历", "1", "08:00:00", "2011-11-03"}, "/bin/once"),
            MakeTask(8, {"程序", "阳历", "1", "08:00:00", "2011-11-03"}, "/bin/once-too", "2"),
            MakeTask(7, dailyAt("08:00:00")), MakeTask(6, dailyAt("08:00:00", "程序"), "/bin/daily")}};
    DueScan scan{grid, dispatcher};
    scan.Tick(at(8, 0, 0));
    // Each one-time program expires right after its launch, refilling the grid mid-second, yet the
    // rows after it still act exactly once.
    const std::vector<std::string> expected{"launch /bin/once 1", "expire 9", "launch /bin/once-too 2", "expire 8",
        "hint 7|[闹钟]任务7|阳历|2011-11-03 08:00:00||3", "launch /bin/daily 1"};
    EXPECT_EQ(dispatcher.calls, expected);
    // Four rows less the two expired ones.
    EXPECT_EQ(grid.UpcomingCount(), 2);
}

TEST_F(ScanFixture, ProgramWithoutPathNeitherStartsNorExpires)
{
    // A one-time program with no path is neither launched nor expired, so it stays upcoming.
    RecordingDispatcher dispatcher{grid, {MakeTask(1, {"程序", "阳历", "1", "08:00:00", "2011-11-03"})}};
    DueScan scan{grid, dispatcher};
    scan.Tick(at(8, 0, 0));
    EXPECT_TRUE(dispatcher.calls.empty());
    EXPECT_EQ(grid.UpcomingCount(), 1);
}

TEST_F(ScanFixture, RunModeThatIsNoNumberPassesOverOnlyItsRowBeforeItStarts)
{
    RecordingDispatcher dispatcher{grid,
        {MakeTask(3, dailyAt("08:00:00")), MakeTask(2, {"程序", "阳历", "1", "08:00:00", "2011-11-03"}, "/bin/x", "最大化"),
            MakeTask(1, dailyAt("08:00:00"))}};
    DueScan scan{grid, dispatcher};
    scan.Tick(at(8, 0, 0));
    // Rows 3 and 1 act in that second and the error of row 2 comes only after them; row 2 neither
    // launches nor expires, so all three rows stay upcoming.
    const std::vector<std::string> expected{"hint 3|[闹钟]任务3|阳历|2011-11-03 08:00:00||3",
        "hint 1|[闹钟]任务1|阳历|2011-11-03 08:00:00||3", "error '最大化' is not a valid integer"};
    EXPECT_EQ(dispatcher.calls, expected);
    EXPECT_EQ(grid.UpcomingCount(), 3);
}

// 5 and 6 April 2027 are lunar 2-29 and 2-30, which have no date text in a
// year without 29 February: a lunar weekly task cannot be tested in any
// second of those days. 7 April has a text again.
DateTime april2027(int day, int hour, int minute, int second)
{
    return {{2027, 4, day}, {hour, minute, second}};
}

const std::string kNoTextOn5April = "error '2027-2-29' is not a valid date";
const std::string kNoTextOn6April = "error '2027-2-30' is not a valid date";

struct UnreadableRowFixture : ScanFixture {
    // newer and older sit on either side of the unreadable row in grid order; dated 1 April, both
    // are due every day of these tests.
    const TaskRecord newer = MakeTask(3, {"闹钟", "阳历", "3", "08:00:00", "2027-04-01"});
    const TaskRecord lunarWeekly = MakeTask(2, {"日程", "农历", "4", "09:00:00", "2027-02-25"});
    const TaskRecord older = MakeTask(1, {"闹钟", "阳历", "3", "08:00:30", "2027-04-01"});
    RecordingDispatcher dispatcher{grid, {newer, lunarWeekly, older}};
    DueScan scan{grid, dispatcher};

    // One tick a second from..to, both included.
    void tickEverySecond(const DateTime &from, const DateTime &to)
    {
        // Both ends are turned into seconds, so a range crossing midnight ticks through the change
        // of date.
        for (std::int64_t second = SecondsFromDateTime(from); second <= SecondsFromDateTime(to); ++second)
            scan.Tick(DateTimeFromSeconds(second));
    }
};

TEST_F(UnreadableRowFixture, RowsBeforeAndAfterItActAndItIsReportedOnceWhileItLasts)
{
    // Each of the two alarms acts once on 5 April and once on 6 April, two actions apiece. The
    // failing row's message changes with the date, so each day is reported once.
    tickEverySecond(april2027(5, 7, 0, 0), april2027(5, 9, 0, 0));
    tickEverySecond(april2027(5, 23, 59, 0), april2027(6, 8, 1, 0));
    EXPECT_EQ(dispatcher.actions["3"], 2);
    EXPECT_EQ(dispatcher.actions["1"], 2);
    EXPECT_EQ(errorsOf(dispatcher.calls), (std::vector<std::string>{kNoTextOn5April, kNoTextOn6April}));

    // Cleared on a day with a text, back with the clock set back a day.
    scan.Tick(april2027(6, 23, 59, 59));
    // The tick on 7 April finds the row readable and ends its failure.
    scan.Tick(april2027(7, 0, 0, 0));
    dispatcher.calls.clear();
    // Setting the clock back to 6 April examines its seconds again: the failure is reported anew
    // before both alarms act once more.
    tickEverySecond(april2027(6, 7, 59, 59), april2027(6, 8, 0, 30));
    const std::vector<std::string> expected{kNoTextOn6April, "hint 3|[闹钟]任务3|阳历|2027-04-01 08:00:00||3",
        "hint 1|[闹钟]任务1|阳历|2027-04-01 08:00:30||3"};
    EXPECT_EQ(dispatcher.calls, expected);
}

TEST_F(UnreadableRowFixture, ReportedAgainWhenTheRowIsMendedAndBreaksAgain)
{
    tickEverySecond(april2027(5, 0, 0, 0), april2027(5, 0, 1, 0));
    // One tick without the row ends its failure, so once it is back the same message is reported a
    // second time.
    dispatcher.setTasks({newer, older});
    scan.Tick(april2027(5, 0, 1, 1));
    dispatcher.setTasks({newer, lunarWeekly, older});
    tickEverySecond(april2027(5, 0, 1, 2), april2027(5, 0, 2, 0));
    EXPECT_EQ(errorsOf(dispatcher.calls), (std::vector<std::string>{kNoTextOn5April, kNoTextOn5April}));
}

TEST_F(UnreadableRowFixture, AReportLeftOpenHoldsUpNoReminder)
{
    // The report stays open from 07:59:59 on; the ticks of the next minutes
    // run while it is open.
    bool open = false;
    // The handler runs the ticks 08:00:00 to 08:01:00 while the first report is open; they must
    // act on both alarms and must not open a second report for the same failure.
    dispatcher.whileReportShown = [&] {
        ASSERT_FALSE(open) << "a second report while the first is open";
        open = true;
        tickEverySecond(april2027(5, 8, 0, 0), april2027(5, 8, 1, 0));
    };
    scan.Tick(april2027(5, 7, 59, 59));
    tickEverySecond(april2027(5, 8, 1, 1), april2027(5, 8, 2, 0));
    // Both alarms acted in the ticks run inside the report, and the later ticks found nothing left
    // to do.
    EXPECT_EQ(dispatcher.actions["3"], 1);
    EXPECT_EQ(dispatcher.actions["1"], 1);
    EXPECT_EQ(errorsOf(dispatcher.calls), std::vector<std::string>{kNoTextOn5April});
}

TEST_F(ScanFixture, TicksActOnEverySecondSinceTheLastOnceEach)
{
    struct TickCase {
        const char *name;
        std::vector<DateTime> ticks;
        int actions;  // of the task due at 08:00:00
    };
    // From 07:59:59 a tick at 08:00:58 covers 08:00:00, while one at 08:01:00 covers only 08:00:01
    // to 08:01:00 and misses it. Stepping back a few seconds does not repeat examined seconds,
    // whereas setting back an hour runs them again.
    const TickCase cases[] = {
        {"a tick in its second", {at(7, 59, 59), at(8, 0, 0), at(8, 0, 1)}, 1},
        {"no tick in its second", {at(7, 59, 59), at(8, 0, 1)}, 1},
        {"two ticks in its second", {at(7, 59, 59), at(8, 0, 0), at(8, 0, 0), at(8, 0, 1)}, 1},
        {"a tick 59 seconds late", {at(7, 59, 59), at(8, 0, 58)}, 1},
        {"a gap longer than a minute", {at(7, 59, 59), at(8, 1, 0)}, 0},
        {"first tick after it", {at(8, 0, 1)}, 0},
        {"clock stepped back a little", {at(8, 0, 0), at(7, 59, 50), at(7, 59, 59), at(8, 0, 0), at(8, 0, 1)}, 1},
        {"clock set back an hour runs the hour again", {at(8, 0, 0), at(7, 0, 0), at(7, 59, 59), at(8, 0, 0)}, 2},
        {"clock set forward past it within a minute", {at(7, 59, 50), at(8, 0, 40)}, 1},
    };
    for (const TickCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDispatcher dispatcher{grid, {MakeTask(1, dailyAt("08:00:00"))}};
        DueScan scan{grid, dispatcher};
        for (const DateTime &tick : c.ticks)
            scan.Tick(tick);
        EXPECT_EQ(dispatcher.actions["1"], c.actions);
    }
}

// A day of ticks from a 1000 ms timer whose phase sits just before the second
// boundary, with jitter, late ticks, doubled ticks and lost ticks: every task
// acts exactly as often as it is due that day.
TEST_F(ScanFixture, JitteredTicksOverADayActOnEveryDueSecondOnce)
{
    // A fixed seed gives the same jitter, and so the same outcome, on every run.
    std::mt19937 random{20111103};
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>{low, high}(random); };
    // Minutes 1 to 58 keep every time out of the ten seconds scanned before 3 November and off the
    // closing midnight, so each hourly task is due exactly 24 times.
    const auto timeText = [&](int firstHour, int lastHour) {
        return FormatTime({pick(firstHour, lastHour), pick(1, 58), pick(0, 59)});
    };

    std::vector<TaskRecord> tasks;
    std::map<std::string, int> expected;
    std::vector<std::string> texts;  // keeps the texts the RuleTexts point into
    // Each add pushes two strings, 400 for the 200 tasks, below the 1000 reserved, so the vector
    // never reallocates and the pointers taken from it stay valid.
    texts.reserve(1000);
    const auto add = [&](const char *kind, const char *code, std::string time, std::string date, int dueCount) {
        texts.push_back(std::move(time));
        const char *timeText = texts.back().c_str();
        texts.push_back(std::move(date));
        // Ids count up from 1 in the order added; the reversal below puts the highest first.
        const std::int64_t id = static_cast<std::int64_t>(tasks.size()) + 1;
        const bool program = std::string_view{kind} == "程序";
        TaskRecord task = MakeTask(id, {kind, "阳历", code, timeText, texts.back().c_str()},
            program ? "/bin/task" + std::to_string(id) : "");
        // Programs are counted by path, as the dispatcher counts launches; all other tasks by id.
        expected[program ? task.memo : std::to_string(id)] = dueCount;
        tasks.push_back(std::move(task));
    };
    for (int i = 0; i < 80; ++i)
        add(i % 3 == 0 ? "日程" : "闹钟", "3", timeText(0, 23), "2011-11-01", 1);
    for (int i = 0; i < 12; ++i)
        add("闹钟", "2", timeText(0, 23), "2011-11-01", 24);
    // One-time tasks dated 3 November are due once; those dated 4 November are not due within the
    // ticks.
    for (int i = 0; i < 40; ++i)
        add("日程", "1", timeText(0, 23), i % 2 == 0 ? "2011-11-03" : "2011-11-04", i % 2 == 0 ? 1 : 0);
    // Weekly shutdowns dated 27 October, seven days before 3 November, are due that day; those
    // dated 28 October are not.
    for (int i = 0; i < 30; ++i)
        add("关机", "4", timeText(0, 23), i % 2 == 0 ? "2011-10-27" : "2011-10-28", i % 2 == 0 ? 1 : 0);
    // Programs alternate between one-time and daily codes, each due once on 3 November.
    for (int i = 0; i < 24; ++i)
        add("程序", i % 2 == 0 ? "1" : "3", timeText(0, 23), "2011-11-03", 1);
    for (int i = 0; i < 11; ++i)
        add("计时", "4", timeText(0, 23), "2011-11-03", 0);
    // Several tasks in one second, among them a one-time program whose expiry
    // reloads the grid in the middle of that second.
    add("程序", "1", "12:00:00", "2011-11-03", 1);
    add("闹钟", "3", "12:00:00", "2011-11-03", 1);
    add("闹钟", "1", "12:00:00", "2011-11-03", 1);
    std::reverse(tasks.begin(), tasks.end());  // newest first

    RecordingDispatcher dispatcher{grid, tasks};
    DueScan scan{grid, dispatcher};
    // Starts ten seconds before 3 November and runs to its end, 86410 one-second steps.
    const DateTime start{{2011, 11, 2}, {23, 59, 50}};
    const std::int64_t startMs = SecondsFromDateTime(start) * 1000;
    const std::int64_t endMs = SecondsFromDateTime({{2011, 11, 4}, {0, 0, 0}}) * 1000;
    std::int64_t lastMs = 0;
    // A timer's ticks come one after the other: a late one holds up the next.
    const auto tickAt = [&](std::int64_t ms) {
        // Keeping the latest time makes a late tick hold up the ones after it, so the time given
        // to the scan never goes backward.
        lastMs = std::max(ms, lastMs);
        scan.Tick(DateTimeFromSeconds(lastMs / 1000));
    };
    int late = 0;
    int doubled = 0;
    int lost = 0;
    // Each tick is aimed 5 ms before a second boundary; ±20 ms of jitter puts it on either side,
    // so some seconds get two ticks and some none.
    for (std::int64_t due = startMs + 995; due < endMs; due += 1000) {
        // Of every 1000 ticks about 5 are lost, 10 come 0.9 to 1.9 s late and 10 are followed by
        // another 1 to 4 ms later; over 86410 ticks each count lands well above the 100 asserted
        // below.
        const int fate = pick(0, 999);
        if (fate < 5) {
            ++lost;
            continue;
        }
        std::int64_t ms = due + pick(-20, 20);
        if (fate < 15) {
            ++late;
            ms += pick(900, 1900);
        }
        tickAt(ms);
        if (fate >= 990) {
            ++doubled;
            tickAt(ms + pick(1, 4));
        }
    }
    // A last tick after midnight of 4 November lets the scan catch up on the final seconds of 3
    // November.
    tickAt(endMs + 10);
    ASSERT_GT(late, 100);
    ASSERT_GT(doubled, 100);
    ASSERT_GT(lost, 100);

    // No gap comes near a minute, so every second is examined once and each task acts exactly its
    // due count.
    for (const auto &[key, count] : expected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(dispatcher.actions[key], count);
    }
    EXPECT_TRUE(errorsOf(dispatcher.calls).empty());
}

// What a tick passed over is what the missed reminders are looked for in;
// together with the examined seconds it covers every second exactly once.
TEST_F(ScanFixture, TickTellsTheSecondsItPassedOver)
{
    struct SkipCase {
        const char *name;
        std::vector<DateTime> ticks;
        std::optional<std::pair<DateTime, DateTime>> skipped;  // by the last tick
    };
    // Only a gap over sixty seconds passes seconds over: from 08:00:00 a tick at 10:00:00 examines
    // 09:59:01 to 10:00:00 and passes over 08:00:01 to 09:59:00. A repeated or earlier tick passes
    // over nothing.
    const SkipCase cases[] = {
        {"first tick", {at(8, 0, 0)}, std::nullopt},
        {"next second", {at(8, 0, 0), at(8, 0, 1)}, std::nullopt},
        {"a minute late is caught up", {at(8, 0, 0), at(8, 1, 0)}, std::nullopt},
        {"a minute and a second late", {at(8, 0, 0), at(8, 1, 1)}, std::pair{at(8, 0, 1), at(8, 0, 1)}},
        {"two hours forward", {at(8, 0, 0), at(10, 0, 0)}, std::pair{at(8, 0, 1), at(9, 59, 0)}},
        {"same second again", {at(8, 0, 0), at(10, 0, 0), at(10, 0, 0)}, std::nullopt},
        {"clock set back an hour", {at(8, 0, 0), at(7, 0, 0)}, std::nullopt},
    };
    for (const SkipCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDispatcher dispatcher{grid, {}};
        DueScan scan{grid, dispatcher};
        EXPECT_EQ(scan.LastExamined(), std::nullopt);
        // First above last makes an empty range; each tick overwrites it, so only the last tick's
        // result is checked.
        ExaminedSeconds::Range skipped{1, 0};
        for (const DateTime &tick : c.ticks)
            skipped = scan.Tick(tick);
        // LastExamined follows the last tick even when the clock went back.
        EXPECT_EQ(scan.LastExamined(), c.ticks.back());
        if (c.skipped) {
            ASSERT_FALSE(skipped.empty());
            EXPECT_EQ(DateTimeFromSeconds(skipped.first), c.skipped->first);
            EXPECT_EQ(DateTimeFromSeconds(skipped.last), c.skipped->second);
        } else {
            EXPECT_TRUE(skipped.empty());
        }
    }
}

// At start the seconds before it are listed as missed; the scan goes on from
// there whenever its first tick comes.
TEST_F(ScanFixture, StartAfterGoesOnFromTheSecondAfterIt)
{
    RecordingDispatcher dispatcher{grid, {MakeTask(1, dailyAt("08:00:10"))}};
    DueScan soon{grid, dispatcher};
    // StartAfter marks 08:00:00 as examined without acting, so the tick at 08:00:30 examines
    // 08:00:01 to 08:00:30 and catches the task due at 08:00:10.
    soon.StartAfter(at(8, 0, 0));
    EXPECT_EQ(soon.LastExamined(), at(8, 0, 0));
    EXPECT_TRUE(soon.Tick(at(8, 0, 30)).empty());
    EXPECT_EQ(dispatcher.actions["1"], 1);

    DueScan late{grid, dispatcher};
    late.StartAfter(at(8, 0, 0));
    // From 08:00:00, a tick at 08:05:00 examines only 08:04:01 to 08:05:00 and passes over the
    // rest, 08:00:10 among it, so the shared count stays at 1.
    const ExaminedSeconds::Range skipped = late.Tick(at(8, 5, 0));
    EXPECT_EQ(DateTimeFromSeconds(skipped.first), at(8, 0, 1));
    EXPECT_EQ(DateTimeFromSeconds(skipped.last), at(8, 4, 0));
    EXPECT_EQ(dispatcher.actions["1"], 1);
}

}  // namespace
}  // namespace tockly
