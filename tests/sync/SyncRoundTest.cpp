/*
 * Drives SyncRound against a running calendar server through two Device objects, each a separate
 * temporary program folder and task table syncing with the same calendar as the same user. Tests
 * change tasks on one side or both and run rounds in a set order. They then check the SyncOutcome
 * counters, that both devices end up holding the same contents, and how the items look to another
 * client: a Python script, run through RunTool, that can list, put, edit, break or acknowledge
 * items. The fixture builds its members in declaration order (server, calendar, then both
 * devices), so each test starts with an empty calendar and two empty databases.
 */
#include "sync/SyncRound.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "RadicaleServer.h"
#include "SilentServer.h"
#include "caldav/CalDavError.h"
#include "calendar/CalendarTransfer.h"
#include "calendar/EventMapping.h"
#include "calendar/RingingTaskSave.h"
#include "store/DueText.h"
#include "store/RingMomentTable.h"
#include "store/TaskRow.h"
#include "support/StoredRow.h"
#include "support/TempProgramFolder.h"
#include "support/ToolRun.h"

#include <fstream>

#include <sqlite3.h>

namespace tockly::sync {
namespace {

using test::RadicaleServer;

// Every round and ring-moment lookup is measured from this fixed moment, so results never depend
// on the real clock.
const DateTime kNow{{2026, 12, 13}, {10, 0, 0}};

// Builds a Gregorian task with the memo "memo of <title>" and a dueText composed from date, time
// and repeat, as the program stores one. A program task also gets run mode "1", and a shutdown
// gets no memo.
TaskRecord reminder(const std::string &title, const std::string &date, const std::string &time,
    const std::string &kind = "日程", int repeat = 1)
{
    TaskRecord task;
    task.kind = kind;
    task.title = title;
    task.memo = "memo of " + title;
    task.date = date;
    task.time = time;
    task.calendar = "阳历";
    task.repeat = std::to_string(repeat);
    task.dueText = ComposeDueText(ReadDate(date), ReadTime(time), repeat);
    if (kind == "程序")
        task.runMode = "1";
    if (kind == "关机")
        task.memo.clear();
    return task;
}

// One computer: a program folder with its task database, syncing with the calendar.
struct Device {
    // The folder member is built before this body runs, so its path exists here; the database is
    // created empty, then opened.
    Device(const QUrl &calendar, const QString &user, const QString &password)
        : calendar(calendar), connection(user, password), client(connection)
    {
        TaskTable::Create(TaskTable::DatabaseFile(folder.path()));
        tasks = TaskTable::Open(TaskTable::DatabaseFile(folder.path()));
    }

    // Each call builds a fresh SyncRound over this device's table and client. `choice` says what
    // the round does when it finds many tasks gone from the server; by default it holds them.
    SyncOutcome sync(MassDeletion choice = MassDeletion::Hold)
    {
        SyncRound round(*tasks, client, calendar, mapping, kNow);
        round.onMassDeletion(choice);
        return round.run();
    }

    std::size_t count() { return tasks->AllTasks().size(); }

    // Returns the id the table gave the new task.
    std::int64_t add(const TaskRecord &task)
    {
        return tasks->Insert(tockly::TaskFromRecord(task));
    }

    // The first task with that title; a missing title fails the test and gives 0.
    std::int64_t idOf(const std::string &title)
    {
        for (const Task &task : tasks->AllTasks()) {
            if (task.title == title)
                return task.id;
        }
        ADD_FAILURE() << "no task " << title;
        return 0;
    }

    // Every task without its id: what two synced computers must hold alike.
    std::multiset<std::string> contents()
    {
        // A multiset, so two identical tasks count twice and a doubled task shows up as a
        // difference between devices.
        std::multiset<std::string> all;
        for (const Task &task : tasks->AllTasks())
            all.insert(SyncedCopy(task));
        return all;
    }

    // The titles of the tasks that still ring.
    std::set<std::string> active()
    {
        std::set<std::string> all;
        for (const Task &task : tasks->AllTasks()) {
            if (task.active)
                all.insert(task.title);
        }
        return all;
    }

    // The UID of the item the task went to.
    std::string uidOf(const std::string &title)
    {
        // Goes through the sync state's items to the one linked to the task's id.
        const std::int64_t id = idOf(title);
        for (const SyncItem &item : SyncStateTable(*tasks).items()) {
            if (item.taskId == id)
                return item.uid;
        }
        ADD_FAILURE() << "no item for " << title;
        return {};
    }

    // Rereads the stored row and lets `how` change it. It then recomputes dueText from the new
    // date, time and repeat before saving, so the due text never lags behind those fields.
    void change(const std::string &title, const std::function<void(TaskRecord &)> &how)
    {
        TaskRecord task = *tockly::test::StoredRow(tasks->ReadTask(idOf(title)));
        how(task);
        task.dueText = ComposeDueText(ReadDate(task.date), ReadTime(task.time), std::stoi(task.repeat));
        tasks->Update(tockly::TaskFromRecord(task));
    }

    std::set<std::string> titles()
    {
        std::set<std::string> all;
        // Done tasks get " [done]", so one set shows both titles and completion.
        for (const TaskRecord &task : tockly::test::StoredRows(tasks->AllTasks()))
            all.insert(task.title + (task.status == "1" ? " [done]" : ""));
        return all;
    }

    // Declaration order is construction order: the folder comes before the constructor body that
    // uses it, and the connection before the client built on it.
    test::TempProgramFolder folder;
    QUrl calendar;
    caldav::DavConnection connection;
    caldav::CalDavClient client;
    calendar::EventMapping mapping;
    std::unique_ptr<TaskTable> tasks;
};

class SyncRoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A zone with a name, so that items carry a TZID and other clients convert.
        setenv("TZ", "Asia/Shanghai", 1);
        // tzset makes the C library read the TZ just set.
        tzset();
        test::StartCoreApplication();
    }

    // Without an account the password is empty. Both devices reach the same calendar, as alice.
    explicit SyncRoundTest(std::optional<RadicaleServer::Account> account = std::nullopt,
        const std::string &calendarName = "reminders")
        : server(account)
        , calendarUrl(server.makeCalendar("alice", calendarName))
        , password(account ? account->password : "")
        , a(QUrl(QString::fromStdString(calendarUrl)), QStringLiteral("alice"), QString::fromStdString(password))
        , b(QUrl(QString::fromStdString(calendarUrl)), QStringLiteral("alice"), QString::fromStdString(password))
    {
    }

    // The other client's view of the calendar, one line per alarm.
    std::string otherClient(std::vector<std::string> arguments)
    {
        // The other client takes the interpreter and its script, then the calendar, user and
        // password, then the action and its arguments.
        std::vector<std::string> command{TOCKLY_PYTHON, TOCKLY_OTHER_CLIENT, calendarUrl, "alice", password};
        command.insert(command.end(), arguments.begin(), arguments.end());
        // Runs in a's folder, so its output files land there, and each run overwrites the last
        // one's.
        const test::ToolRun run = test::RunTool(a.folder, command);
        EXPECT_EQ(run.exit, 0) << run.err;
        return run.out;
    }

    // Saves the iCalendar text as another client does, unchanged.
    void putAsOtherClient(const std::string &name, const std::string &text)
    {
        // The text goes to the server through a file in a's folder, byte for byte.
        const std::filesystem::path file = a.folder.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        otherClient({"put", file.string()});
    }

    // The item's properties as python3-icalendar reads them, one line each.
    std::multiset<std::string> propertiesOf(const std::string &uid)
    {
        // A multiset, so repeated property lines are kept and compared too.
        std::multiset<std::string> lines;
        std::istringstream text(otherClient({"props", uid}));
        for (std::string line; std::getline(text, line);)
            lines.insert(line);
        return lines;
    }

    RadicaleServer server;
    std::string calendarUrl;
    std::string password;
    Device a;
    Device b;
};

class SyncRoundWithPasswordTest : public SyncRoundTest {
protected:
    // The same setup, but the account alice needs her password.
    SyncRoundWithPasswordTest() : SyncRoundTest(RadicaleServer::Account{"alice", "s3cret"}) {}
};

// A calendar named in Chinese: its path goes percent-encoded in the server's answers.
class SyncRoundChineseCalendarTest : public SyncRoundTest {
protected:
    // The calendar's name holds a space and Chinese characters.
    SyncRoundChineseCalendarTest() : SyncRoundTest(std::nullopt, "提醒 事项") {}
};

// The items we send are known by the hrefs the server answers with, so that
// no round takes them for new ones: nothing doubles, nothing is sent again.
TEST_F(SyncRoundChineseCalendarTest, ItemsAreKnownByTheServersHrefs)
{
    a.add(reminder("dentist", "2027-03-01", "09:30:00"));
    b.add(reminder("call mum", "2027-02-14", "19:00:00", "计时", 6));
    // a sends its one task; b then receives it and sends its own; then a receives b's.
    EXPECT_EQ(a.sync().sent, 1);
    const SyncOutcome second = b.sync();
    EXPECT_EQ(second.received, 1);
    EXPECT_EQ(second.sent, 1);
    EXPECT_EQ(a.sync().received, 1);
    for (Device *device : {&a, &b}) {
        const SyncOutcome quiet = device->sync();
        // Once both have synced, a round moves nothing in either direction.
        EXPECT_EQ(quiet.sent + quiet.received + quiet.removedHere + quiet.removedThere, 0);
        EXPECT_EQ(device->contents().size(), 2u);
    }
    EXPECT_EQ(a.contents(), b.contents());
    // A deletion on a is removed from the server by a's round, and from b's table by b's round.
    a.tasks->Delete(a.idOf("call mum"));
    EXPECT_EQ(a.sync().removedThere, 1);
    EXPECT_EQ(b.sync().removedHere, 1);
    EXPECT_EQ(a.contents(), b.contents());
}

TEST_F(SyncRoundWithPasswordTest, FirstSyncBothWaysGivesBothComputersTheSameTasks)
{
    a.add(reminder("dentist", "2027-03-01", "09:30:00"));
    a.add(reminder("standup", "2027-01-04", "10:00:00", "闹钟", 3));
    a.add(reminder("rent", "2027-01-31", "08:00:00", "日程", 5));
    b.add(reminder("call mum", "2027-02-14", "19:00:00", "计时", 6));
    b.add(reminder("weekly review", "2027-01-08", "17:00:00", "日程", 4));

    // a sends 3; b receives those 3 and sends its own 2; a receives the 2; each device then holds
    // 5.
    EXPECT_EQ(a.sync().sent, 3);
    const SyncOutcome second = b.sync();
    EXPECT_EQ(second.received, 3);
    EXPECT_EQ(second.sent, 2);
    EXPECT_EQ(a.sync().received, 2);
    EXPECT_EQ(a.contents(), b.contents());
    EXPECT_EQ(a.contents().size(), 5u);

    // Nothing left to do: no request writes or fetches. A device whose own
    // writes changed the calendar since it last looked lists them once; then
    // the server is asked once, only whether anything changed.
    for (Device *device : {&a, &b}) {
        const SyncOutcome quiet = device->sync();
        EXPECT_EQ(quiet.sent + quiet.received + quiet.removedHere + quiet.removedThere, 0);
        // Counts the requests the round sent to the server.
        EXPECT_LE(quiet.requests, 2);
        EXPECT_EQ(device->sync().requests, 1);
    }
}

// Two computers synced through one collection hold the same ringing tasks
// after a round each (the one that changed first), whatever was done where.
TEST_F(SyncRoundTest, TwoFoldersHoldTheSameActiveTasksAfterARoundEach)
{
    struct Step {
        const char *what;
        std::function<void()> change;
        std::set<std::string> active;
    };
    // Each step changes one folder or both, then a, b and a sync in turn, so a change made on
    // either side reaches both. `active` is what must still ring afterwards.
    const std::vector<Step> steps{
        {"added on both",
            [&] {
                a.add(reminder("dentist", "2027-03-01", "09:30:00"));
                a.add(reminder("standup", "2027-01-04", "10:00:00", "闹钟", 3));
                b.add(reminder("pill", "2027-02-14", "21:00:00", "计时"));
                b.add(reminder("call mum", "2027-01-08", "17:00:00", "日程", 4));
            },
            {"dentist", "standup", "pill", "call mum"}},
        {"changed on b",
            [&] {
                b.change("dentist", [](TaskRecord &task) {
                    task.title = "dentist, moved";
                    task.date = "2027-03-05";
                });
            },
            {"dentist, moved", "standup", "pill", "call mum"}},
        {"deleted on a", [&] { ASSERT_TRUE(a.tasks->Delete(a.idOf("call mum"))); },
            {"dentist, moved", "standup", "pill"}},
        {"完成 on a one-time reminder on a", [&] { a.tasks->Expire(a.idOf("dentist, moved")); },
            {"standup", "pill"}},
        {"acknowledged on the phone", [&] { otherClient({"acknowledge", a.uidOf("pill")}); }, {"standup"}},
        {"changed on both: the server's wins in place, ours is a copy",
            [&] {
                a.change("standup", [](TaskRecord &task) { task.memo = "room 1"; });
                b.change("standup", [](TaskRecord &task) { task.memo = "room 2"; });
            },
            {"standup", "standup (冲突)"}},
        {"changed against a deletion",
            [&] {
                ASSERT_TRUE(a.tasks->Delete(a.idOf("standup (冲突)")));
                b.change("standup (冲突)", [](TaskRecord &task) { task.time = "10:30:00"; });
            },
            {"standup", "standup (冲突)"}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // a goes first, so in the conflict steps a's change reaches the server first and b's
        // becomes the "(冲突)" copy.
        a.sync();
        b.sync();
        a.sync();
        EXPECT_EQ(a.active(), step.active);
        EXPECT_EQ(b.active(), step.active);
        EXPECT_EQ(a.contents(), b.contents());
    }
    // The server's version, which is a's, keeps the original title. b's version lives on as the
    // copy, and its time change outlived a's deletion.
    EXPECT_EQ(a.tasks->ReadTask(a.idOf("standup"))->memo, "room 1");
    EXPECT_EQ(tockly::test::StoredRow(a.tasks->ReadTask(a.idOf("standup (冲突)")))->time, "10:30:00");
}

TEST_F(SyncRoundTest, AnItemWeCannotReadIsLeftOnTheServerAndNeverWrittenOver)
{
    a.add(reminder("kept", "2027-03-01", "09:30:00"));
    a.sync();
    const std::string uid = a.uidOf("kept");
    // The other client damages the item on the server so that it can no longer be read as a task.
    otherClient({"break", uid});
    const std::string broken = otherClient({"show", uid});

    // The unreadable item is counted, and its task is kept as it was.
    EXPECT_EQ(a.sync().unreadable, 1);
    EXPECT_EQ(a.titles(), (std::set<std::string>{"kept"}));
    a.change("kept", [](TaskRecord &task) { task.memo = "changed here"; });
    // A local change to a task whose item could not be read is not sent.
    EXPECT_EQ(a.sync().sent, 0);
    ASSERT_TRUE(a.tasks->Delete(a.idOf("kept")));
    const SyncOutcome deleted = a.sync();
    // Deleting the task here does not delete the item there. The item stays byte for byte as the
    // other client last saw it, and later rounds leave it alone.
    EXPECT_EQ(deleted.removedThere, 0);
    EXPECT_EQ(otherClient({"show", uid}), broken);
    const SyncOutcome after = a.sync();
    EXPECT_EQ(after.sent + after.removedThere + after.received, 0);
    EXPECT_EQ(otherClient({"show", uid}), broken);
}

TEST_F(SyncRoundTest, ATaskIsOneItemWhetherExportedOrSyncedFirst)
{
    a.add(reminder("exported first", "2027-03-01", "09:30:00"));
    // Exporting links the task to a UID before the task is ever synced.
    calendar::EventWriter writer(calendar::LocalZone::Computer(), {kNow});
    const calendar::ExportResult exported = calendar::ExportTasks(*a.tasks, false, writer);
    const std::string exportedUid = CalendarLinkTable(*a.tasks).LinkOf(a.idOf("exported first"))->uid;
    a.add(reminder("synced first", "2027-03-02", "09:30:00"));
    a.sync();

    // The sync reuses the exported UID rather than making a new one, and a later export reuses the
    // UID the sync chose.
    EXPECT_EQ(a.uidOf("exported first"), exportedUid);
    const std::string syncedUid = a.uidOf("synced first");
    EXPECT_EQ(CalendarLinkTable(*a.tasks).LinkOf(a.idOf("synced first"))->uid, syncedUid);
    EXPECT_NE(calendar::ExportTasks(*a.tasks, false, writer).text.find("UID:" + syncedUid), std::string::npos);
    b.sync();
    EXPECT_EQ(CalendarLinkTable(*b.tasks).LinkOf(b.idOf("synced first"))->uid, syncedUid);
}

TEST_F(SyncRoundTest, ARoundAskedToStopEndsBetweenItemsAndTheNextFinishes)
{
    for (int number = 0; number < 5; ++number)
        a.add(reminder("task " + std::to_string(number), "2027-03-01", "09:30:00"));
    // The flag is already set when the round starts, so the round stops before sending any item.
    std::atomic_bool stop{true};
    SyncRound stopped(*a.tasks, a.client, a.calendar, a.mapping, kNow);
    stopped.stopWhen(stop);
    const SyncOutcome first = stopped.run();
    EXPECT_TRUE(first.stopped);
    EXPECT_EQ(first.sent, 0);
    EXPECT_NE(first.summary().find("同步中断"), std::string::npos);
    // The next round, without a stop flag, sends all five.
    EXPECT_EQ(a.sync().sent, 5);
    b.sync();
    EXPECT_EQ(a.contents(), b.contents());
}

TEST_F(SyncRoundTest, EditsDeletesAndCompletionsTravelBothWays)
{
    a.add(reminder("one", "2027-03-01", "09:30:00"));
    a.add(reminder("two", "2027-03-02", "09:30:00"));
    a.add(reminder("three", "2027-03-03", "09:30:00"));
    a.sync();
    b.sync();

    // Renamed and moved on a, with its dueText recomputed for repeat 1.
    TaskRecord renamed = *tockly::test::StoredRow(a.tasks->ReadTask(a.idOf("one")));
    renamed.title = "one, later";
    renamed.date = "2027-03-05";
    renamed.dueText = ComposeDueText(ReadDate(renamed.date), ReadTime(renamed.time), 1);
    a.tasks->Update(tockly::TaskFromRecord(renamed));
    ASSERT_TRUE(b.tasks->Delete(b.idOf("two")));
    b.tasks->Expire(b.idOf("three"));  // "完成" there

    a.sync();
    b.sync();
    a.sync();
    // The task deleted on b is gone from a, and the task completed on b stays on a, marked done.
    EXPECT_EQ(a.titles(), (std::set<std::string>{"one, later", "three [done]"}));
    EXPECT_EQ(a.contents(), b.contents());
    // The other client sees the completion as an acknowledged alarm.
    EXPECT_NE(otherClient({"list"}).find("three\t2027-03-03 09:30:00\tDISPLAY\tacknowledged"), std::string::npos);
}

TEST_F(SyncRoundTest, AConflictKeepsBothVersions)
{
    a.add(reminder("meeting", "2027-03-01", "09:30:00"));
    a.sync();
    b.sync();
    // Each side gives the same task a different memo before either of them syncs.
    for (auto [device, memo] : {std::pair{&a, "room 1"}, std::pair{&b, "room 2"}}) {
        TaskRecord task = *tockly::test::StoredRow(device->tasks->ReadTask(device->idOf("meeting")));
        task.memo = memo;
        device->tasks->Update(tockly::TaskFromRecord(task));
    }
    a.sync();  // reaches the server first
    const SyncOutcome late = b.sync();
    // b finds the server's item changed since its last round while its own task changed as well,
    // which counts as one conflict.
    EXPECT_EQ(late.conflicts, 1);
    a.sync();

    for (Device *device : {&a, &b}) {
        SCOPED_TRACE(device == &a ? "a" : "b");
        EXPECT_EQ(device->tasks->ReadTask(device->idOf("meeting"))->memo, "room 1");  // the server's, in place
        EXPECT_EQ(device->tasks->ReadTask(device->idOf("meeting (冲突)"))->memo, "room 2");
    }
    EXPECT_EQ(a.contents(), b.contents());
}

TEST_F(SyncRoundTest, AChangeOutlivesADeletionEitherWayRound)
{
    // Each task is changed on one computer and deleted on the other, the two the opposite way
    // round.
    a.add(reminder("kept by a change here", "2027-03-01", "09:30:00"));
    a.add(reminder("kept by a change there", "2027-03-02", "09:30:00"));
    a.sync();
    b.sync();
    const auto change = [](Device &device, const std::string &title) {
        TaskRecord task = *tockly::test::StoredRow(device.tasks->ReadTask(device.idOf(title)));
        task.memo = "changed";
        device.tasks->Update(tockly::TaskFromRecord(task));
    };
    change(a, "kept by a change here");
    ASSERT_TRUE(b.tasks->Delete(b.idOf("kept by a change here")));
    ASSERT_TRUE(a.tasks->Delete(a.idOf("kept by a change there")));
    change(b, "kept by a change there");

    b.sync();  // deletes the first there, sends the second's change
    a.sync();  // the first's change goes up again; the second's deletion meets a change
    b.sync();
    a.sync();
    // Both tasks survive on both computers: a change wins over a deletion.
    EXPECT_EQ(a.titles(), (std::set<std::string>{"kept by a change here", "kept by a change there"}));
    EXPECT_EQ(a.contents(), b.contents());
}

TEST_F(SyncRoundTest, AnotherClientSeesOurAlarmsAndOursRingAtItsAlarms)
{
    a.add(reminder("from tockly", "2027-05-01", "08:15:00"));
    a.add(reminder("daily pill", "2027-01-01", "21:00:00", "闹钟", 3));
    a.sync();
    // The other client prints one line per alarm, with tab-separated fields: title, moment,
    // action, acknowledgement and rule. Here the 日程 task shows DISPLAY and the 闹钟 one AUDIO.
    const std::string seen = otherClient({"list"});
    EXPECT_NE(seen.find("from tockly\t2027-05-01 08:15:00\tDISPLAY\t-\t-"), std::string::npos) << seen;
    // The program rings a daily repeat from now on, whatever its stored date: the phone too.
    EXPECT_NE(seen.find("daily pill\t2026-12-12 21:00:00\tAUDIO\t-\tFREQ=DAILY"), std::string::npos) << seen;

    // The phone's event starts at 2027-06-10 14:00:00 and has an alarm 15 minutes before.
    otherClient({"add", "phone-1", "flight", "2027-06-10 14:00:00", "-PT15M"});
    EXPECT_EQ(a.sync().received, 1);
    const TaskRecord flight = *tockly::test::StoredRow(a.tasks->ReadTask(a.idOf("flight")));
    EXPECT_EQ(flight.date, "2027-06-10");
    EXPECT_EQ(flight.time, "13:45:00");  // 15 minutes before the start
    EXPECT_EQ(flight.dueText, "2027-06-10 13:45:00");
    EXPECT_EQ(flight.status, "0");

    otherClient({"edit", "phone-1", "flight LH123"});
    // The event is edited, then deleted before the next round, and that round removes the task
    // here.
    otherClient({"delete", "phone-1"});
    a.sync();
    EXPECT_EQ(a.titles(), (std::set<std::string>{"from tockly", "daily pill"}));
}

// Another client's event: DTEND, LOCATION, CATEGORIES, a rule with a count,
// an override of one occurrence, two alarms and a property of its own.
const std::string kPhoneSeries = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\n"
    "BEGIN:VEVENT\r\nUID:phone-series\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:standup\r\nLOCATION:room 4\r\n"
    "CATEGORIES:work,team\r\nX-PHONE-COLOUR:teal\r\nDTSTART;TZID=Asia/Shanghai:20270104T140000\r\n"
    "DTEND;TZID=Asia/Shanghai:20270104T150000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=5\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:soon\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:phone-series\r\nDTSTAMP:20261201T000000Z\r\n"
    "RECURRENCE-ID;TZID=Asia/Shanghai:20270106T140000\r\nSUMMARY:standup (moved)\r\n"
    "DTSTART;TZID=Asia/Shanghai:20270106T160000\r\nDTEND;TZID=Asia/Shanghai:20270106T170000\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// What one set of property lines has that the other has not, either way.
std::set<std::string> changedProperties(const std::multiset<std::string> &before, const std::multiset<std::string> &after)
{
    // Takes the symmetric difference of the two sets of lines, each cut to its first two
    // tab-separated fields, the component path and the property name. For example,
    // "/VCALENDAR/VEVENT#1\tSUMMARY\t\tstandup" becomes "/VCALENDAR/VEVENT#1\tSUMMARY".
    std::set<std::string> names;
    for (const auto &[one, other] : {std::pair{&before, &after}, std::pair{&after, &before}}) {
        for (const std::string &line : *one) {
            if (!other->contains(line))
                names.insert(line.substr(0, line.find('\t', line.find('\t') + 1)));
        }
    }
    return names;
}

TEST_F(SyncRoundTest, AnotherClientsEventSurvivesARenameAndADoneHere)
{
    // The event is put on the server as the phone wrote it, and a receives it as one task.
    putAsOtherClient("phone-series.ics", kPhoneSeries);
    EXPECT_EQ(a.sync().received, 1);
    const std::multiset<std::string> before = propertiesOf("phone-series");
    ASSERT_FALSE(before.empty());

    // It rings here as the phone says: both alarms of each of the five
    // occurrences, the moved one at its own time with its own title.
    std::vector<std::string> rings;
    // The rule is weekly on Monday, Wednesday and Friday from Monday 2027-01-04, five times: the
    // 4th, 6th, 8th, 11th and 13th. Each has alarms one hour and ten minutes before 14:00, at
    // 13:00 and 13:50. The override moves the 6th to 16:00, so its alarms ring at 15:00 and 15:50
    // under its own title.
    const std::map<std::int64_t, std::vector<RingMoment>> moments = RingMomentTable(*a.tasks).momentsFrom(kNow);
    for (const RingMoment &ring : moments.at(a.idOf("standup")))
        rings.push_back(FormatDateTime(ring.moment) + (ring.title.empty() ? "" : " " + ring.title));
    EXPECT_EQ(rings, (std::vector<std::string>{"2027-01-04 13:00:00", "2027-01-04 13:50:00",
        "2027-01-06 15:00:00 standup (moved)", "2027-01-06 15:50:00 standup (moved)", "2027-01-08 13:00:00",
        "2027-01-08 13:50:00", "2027-01-11 13:00:00", "2027-01-11 13:50:00", "2027-01-13 13:00:00",
        "2027-01-13 13:50:00"}));

    a.change("standup", [](TaskRecord &task) { task.title = "daily standup"; });
    EXPECT_EQ(a.sync().sent, 1);
    const std::multiset<std::string> renamed = propertiesOf("phone-series");
    // The rename touches the master event's SUMMARY and nothing else that the other client reads.
    EXPECT_EQ(changedProperties(before, renamed), (std::set<std::string>{"/VCALENDAR/VEVENT#1\tSUMMARY"}));

    a.tasks->Expire(a.idOf("daily standup"));
    EXPECT_EQ(a.sync().sent, 1);
    const std::multiset<std::string> done = propertiesOf("phone-series");
    // Marking the task done adds ACKNOWLEDGED to both alarms of the master event and changes
    // nothing else.
    EXPECT_EQ(changedProperties(renamed, done), (std::set<std::string>{"/VCALENDAR/VEVENT#1/VALARM#1\tACKNOWLEDGED",
        "/VCALENDAR/VEVENT#1/VALARM#2\tACKNOWLEDGED"}));
    // Both alarms acknowledged up to the first occurrence (RFC 9074): the
    // phone rings that one no more, and the later ones as before.
    const std::string seen = otherClient({"list"});
    EXPECT_EQ(seen.find("daily standup\t2027-01-04 13:00:00\tAUDIO\t-"), std::string::npos) << seen;

    // Another Tockly reads the series as the phone does, and a quiet round after sends nothing.
    b.sync();
    // b gets the series under its new title.
    EXPECT_EQ(b.titles(), (std::set<std::string>{"daily standup"}));
    const SyncOutcome quiet = a.sync();
    // a's own writes do not come back to it as received items.
    EXPECT_EQ(quiet.sent + quiet.received, 0);
}

// The rings of a task that rings on its item, with an occurrence's own title.
std::vector<std::string> ringsOf(TaskTable &tasks, std::int64_t id)
{
    std::vector<std::string> rings;
    // momentsFrom(kNow) maps each task id to its ring moments; `at` throws when the task has none.
    const std::map<std::int64_t, std::vector<RingMoment>> moments = RingMomentTable(tasks).momentsFrom(kNow);
    for (const RingMoment &ring : moments.at(id))
        rings.push_back(FormatDateTime(ring.moment) + (ring.title.empty() ? "" : " " + ring.title));
    return rings;
}

// Moved here a day and two hours later: every occurrence, the moved one and
// every alarm move with it at once, the next round sends that, and nothing
// else in the item changes as another client reads it.
TEST_F(SyncRoundTest, AnotherClientsSeriesMovedHereMovesEveryMomentAndNothingElse)
{
    putAsOtherClient("phone-series.ics", kPhoneSeries);
    EXPECT_EQ(a.sync().received, 1);
    const std::multiset<std::string> before = propertiesOf("phone-series");
    const Task loaded = *a.tasks->ReadTask(a.idOf("standup"));
    // The task's date and time are its first ring: 14:00 less the hour-long alarm.
    EXPECT_EQ(FormatDateTime({*loaded.date, *loaded.time}), "2027-01-04 13:00:00");

    Task moved = loaded;
    // Moving that first ring from 2027-01-04 13:00 to 2027-01-05 15:00 is a shift of one day and
    // two hours.
    moved.date = Date{2027, 1, 5};
    moved.time = TimeOfDay{15, 0, 0};
    ASSERT_TRUE(calendar::SaveRingingTask(loaded, moved, kNow, a.tasks.get()).saved);
    // Monday, Wednesday and Friday become Tuesday, Thursday and Saturday: the 5th, 7th, 9th, 12th
    // and 14th. The override's 16:00 on the 6th becomes 18:00 on the 7th, with alarms at 17:00 and
    // 17:50.
    const std::vector<std::string> rings{"2027-01-05 15:00:00", "2027-01-05 15:50:00",
        "2027-01-07 17:00:00 standup (moved)", "2027-01-07 17:50:00 standup (moved)", "2027-01-09 15:00:00",
        "2027-01-09 15:50:00", "2027-01-12 15:00:00", "2027-01-12 15:50:00", "2027-01-14 15:00:00",
        "2027-01-14 15:50:00"};
    EXPECT_EQ(ringsOf(*a.tasks, loaded.id), rings);
    // The due text follows the new weekdays, the count and the exception.
    EXPECT_EQ(a.tasks->ReadTask(loaded.id)->dueText, "每周二、四、六，共5次，另有例外");

    EXPECT_EQ(a.sync().sent, 1);
    const std::multiset<std::string> after = propertiesOf("phone-series");
    // Only the master's start, end and rule, and the override's recurrence-id, start and end,
    // change. Location, categories, alarms and the phone's own property stay as they were.
    EXPECT_EQ(changedProperties(before, after),
        (std::set<std::string>{"/VCALENDAR/VEVENT#1\tDTSTART", "/VCALENDAR/VEVENT#1\tDTEND",
            "/VCALENDAR/VEVENT#1\tRRULE", "/VCALENDAR/VEVENT#2\tRECURRENCE-ID", "/VCALENDAR/VEVENT#2\tDTSTART",
            "/VCALENDAR/VEVENT#2\tDTEND"}));
    // The master's 14:00 start becomes 16:00 on the 5th, BYDAY moves one day on, and the
    // recurrence-id follows the same shift to 16:00 on the 7th.
    for (const char *line : {"/VCALENDAR/VEVENT#1\tDTSTART\tTZID=Asia/Shanghai\t20270105T160000",
             "/VCALENDAR/VEVENT#1\tDTEND\tTZID=Asia/Shanghai\t20270105T170000",
             "/VCALENDAR/VEVENT#1\tRRULE\t\tFREQ=WEEKLY;COUNT=5;BYDAY=TU,TH,SA",
             "/VCALENDAR/VEVENT#2\tRECURRENCE-ID\tTZID=Asia/Shanghai\t20270107T160000",
             "/VCALENDAR/VEVENT#2\tDTSTART\tTZID=Asia/Shanghai\t20270107T180000"})
        EXPECT_TRUE(after.contains(line)) << line;

    // Another Tockly rings at the moved moments; a quiet round sends nothing; the export writes the moved item.
    b.sync();
    // b reads the moved series and rings at the same moments.
    EXPECT_EQ(ringsOf(*b.tasks, b.idOf("standup")), rings);
    const SyncOutcome quiet = a.sync();
    EXPECT_EQ(quiet.sent + quiet.received, 0);
    calendar::EventWriter writer(calendar::LocalZone::Computer(), {kNow});
    const std::string exported = calendar::ExportTasks(*a.tasks, false, writer).text;
    // The export writes the moved rule and the moved override too.
    EXPECT_NE(exported.find("BYDAY=TU,TH,SA"), std::string::npos) << exported;
    EXPECT_NE(exported.find("RECURRENCE-ID;TZID=Asia/Shanghai:20270107T160000"), std::string::npos) << exported;
}

// A to-do of another client whose alarm is half an hour before it is due.
TEST_F(SyncRoundTest, AnotherClientsToDoRingsAtItsAlarm)
{
    putAsOtherClient("phone-todo.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VTODO\r\nUID:phone-todo\r\n"
        "DTSTAMP:20261201T000000Z\r\nSUMMARY:file taxes\r\nDUE;TZID=Asia/Shanghai:20270301T170000\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:taxes\r\nTRIGGER;RELATED=END:-PT30M\r\nEND:VALARM\r\n"
        "END:VTODO\r\nEND:VCALENDAR\r\n");
    // The alarm is 30 minutes before the DUE of 17:00 (RELATED=END), so the task rings at 16:30,
    // active.
    EXPECT_EQ(a.sync().received, 1);
    const TaskRecord todo = *tockly::test::StoredRow(a.tasks->ReadTask(a.idOf("file taxes")));
    EXPECT_EQ(todo.date + " " + todo.time, "2027-03-01 16:30:00");
    EXPECT_EQ(todo.status, "0");
}

// An item as the sync's first form wrote it: the task in X-TOCKLY-SYNC-*, a
// lunar yearly alarm as one event on the Gregorian day, with no rule.
const std::string kOlderLunarItem = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tockly2011//Tockly2011//ZH\r\n"
    "BEGIN:VEVENT\r\nUID:older-moon\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:中秋\r\nCATEGORIES:闹钟\r\n"
    "DTSTART;TZID=Asia/Shanghai:20270815T073000\r\nX-TOCKLY-SYNC-KIND:闹钟\r\nX-TOCKLY-SYNC-CALENDAR:农历\r\n"
    "X-TOCKLY-SYNC-REPEAT:6\r\nX-TOCKLY-SYNC-DATE:2027-08-15\r\nX-TOCKLY-SYNC-TIME:07:30:00\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:PT0S\r\nDESCRIPTION:中秋\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(SyncRoundTest, AnItemInTheOlderFormIsWrittenAgainOnceSoPhonesRingOnTheRightDays)
{
    putAsOtherClient("older-moon.ics", kOlderLunarItem);
    const SyncOutcome first = a.sync();
    EXPECT_EQ(first.received, 1);
    // The round that receives the older item also writes it again in the current form, without
    // counting a conflict.
    EXPECT_EQ(first.sent, 1);
    EXPECT_EQ(first.conflicts, 0);
    const std::string seen = otherClient({"list"});
    // The moon festival of 2027 is on 15 September; the RDATEs carry the next years.
    EXPECT_NE(seen.find("中秋\t2027-09-15 07:30:00\tAUDIO"), std::string::npos) << seen;
    const std::string text = otherClient({"show", "older-moon"});
    EXPECT_EQ(text.find("X-TOCKLY-SYNC"), std::string::npos) << text;
    // In the current form the item has no X-TOCKLY-SYNC properties and has RDATE lines.
    EXPECT_NE(text.find("RDATE"), std::string::npos) << text;
    const SyncOutcome quiet = a.sync();
    // Once rewritten, the item is left as it is.
    EXPECT_EQ(quiet.sent + quiet.received, 0);
    EXPECT_EQ(a.titles(), (std::set<std::string>{"中秋"}));
}

// A database synced by the first form of the sync: every item is fetched
// once more by the next round, and those in the older form go up again.
TEST_F(SyncRoundTest, AfterAnUpgradeTheNextRoundCorrectsItemsAlreadyOnTheServer)
{
    a.add(reminder("moon", "2027-08-15", "07:30:00", "闹钟", 6));
    a.sync();
    const std::string uid = a.uidOf("moon");
    std::string older = kOlderLunarItem;
    // Gives the older item the UID of a's synced task; 10 is the length of "older-moon".
    for (std::size_t at = older.find("older-moon"); at != std::string::npos; at = older.find("older-moon"))
        older.replace(at, 10, uid);
    // 14 is the UTF-8 byte length of "SUMMARY:中秋": 8 for the ASCII part and 3 for each Chinese
    // character.
    older.replace(older.find("SUMMARY:中秋"), 14, "SUMMARY:moon");
    const std::string lunarDate = "X-TOCKLY-SYNC-CALENDAR:农历";
    // Marked Gregorian, as a's task is.
    older.replace(older.find(lunarDate), lunarDate.size(), "X-TOCKLY-SYNC-CALENDAR:阳历");
    putAsOtherClient("older.ics", older);
    // As the older version left it: the server's version known, the tables at version 1.
    SyncStateTable state(*a.tasks);
    SyncItem item = state.items().front();
    // Records the server's current ETag as the one last synced, so the round sees no change on the
    // server and finds no conflict.
    item.etag = a.client.listItems(a.calendar).front().etag.toStdString();
    state.save(item);
    // The version of the sync tables is set back to 1 through plain SQL.
    ASSERT_EQ(sqlite3_exec(a.tasks->connection(), "UPDATE SyncVersion SET version = 1", nullptr, nullptr, nullptr),
        SQLITE_OK);

    const SyncOutcome upgraded = a.sync();
    EXPECT_EQ(upgraded.sent, 1);
    EXPECT_EQ(upgraded.conflicts, 0);
    const std::string text = otherClient({"show", uid});
    EXPECT_EQ(text.find("X-TOCKLY-SYNC"), std::string::npos) << text;
    // The item written again carries X-TOCKLY-REPEAT instead.
    EXPECT_NE(text.find("X-TOCKLY-REPEAT"), std::string::npos) << text;
    const SyncOutcome quiet = a.sync();
    EXPECT_EQ(quiet.sent + quiet.received, 0);
}

TEST_F(SyncRoundTest, ProgramsAndShutdownsFromTheServerNeverRunOnTheirOwn)
{
    // A daily program task whose memo is the path it would run.
    TaskRecord program = reminder("backup", "2027-01-01", "03:00:00", "程序", 3);
    program.memo = "/usr/bin/rm";
    a.add(program);
    a.add(reminder("night", "2027-01-01", "23:00:00", "关机", 3));
    a.sync();
    b.sync();
    for (const TaskRecord &task : tockly::test::StoredRows(b.tasks->AllTasks())) {
        SCOPED_TRACE(task.title);
        // Every program and shutdown task reaches b with status "1", switched off.
        EXPECT_EQ(task.status, "1");
    }
    EXPECT_EQ(b.tasks->ReadTask(b.idOf("backup"))->memo, "/usr/bin/rm");  // shown, to be switched on by hand
}

TEST_F(SyncRoundTest, AStoppedServerLeavesEverythingForTheNextRound)
{
    a.add(reminder("first", "2027-03-01", "09:30:00"));
    a.sync();
    a.add(reminder("second", "2027-03-02", "09:30:00"));
    // The second task is added while the server is up, and the server stops before a syncs it.
    server.stop();
    const auto before = a.contents();
    try {
        a.sync();
        FAIL() << "a round without a server succeeded";
    } catch (const caldav::CalDavError &error) {
        // The round throws a network failure instead of returning an outcome.
        EXPECT_EQ(error.kind(), caldav::FailureKind::Network);
    }
    // The failed round changed no task.
    EXPECT_EQ(a.contents(), before);
    server.start();
    // After the restart, only the task not yet on the server goes up.
    EXPECT_EQ(a.sync().sent, 1);
    b.sync();
    EXPECT_EQ(b.contents(), a.contents());
}

TEST_F(SyncRoundTest, AWriteThatArrivedBeforeTheRoundWasKilledIsNotSentTwice)
{
    // A round was killed after its PUT had reached the server and before it
    // learned the new ETag: the item is remembered with no ETag.
    const std::int64_t id = a.add(reminder("half sent", "2027-03-01", "09:30:00"));
    SyncStateTable state(*a.tasks);
    a.sync();
    SyncItem item = state.items().front();
    ASSERT_EQ(item.taskId, id);
    // With etag and synced emptied, the item is known only by its UID and task.
    item.etag.clear();
    item.synced.clear();
    state.save(item);

    a.sync();
    b.sync();
    EXPECT_EQ(b.titles(), (std::set<std::string>{"half sent"}));
    // The server still holds one item, and the round has learned its ETag.
    EXPECT_EQ(a.client.listItems(a.calendar).size(), 1u);
    EXPECT_FALSE(state.items().front().etag.empty());
}

// Safety rules: a server that lost the calendar's items, forgot our sync
// token, was made again or is reached by another name takes no task here
// and doubles none.
TEST_F(SyncRoundTest, ACalendarEmptiedOrMostlyEmptiedThereDeletesNothingUntilTheUserSays)
{
    struct Case {
        const char *what;
        int deletedThere;  // of 4
        bool held;
    };
    // Four tasks are added each time. More than half of them gone on the server is held; exactly
    // half is applied at once.
    const Case cases[] = {{"every one", 4, true}, {"more than half", 3, true}, {"half", 2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int number = 0; number < 4; ++number)
            a.add(reminder(std::string(c.what) + " " + std::to_string(number), "2027-03-01", "09:30:00"));
        a.sync();
        b.sync();
        std::vector<TaskRecord> there = tockly::test::StoredRows(b.tasks->AllTasks());
        // b deletes the first deletedThere tasks of its table, and its round deletes them on the
        // server.
        for (int number = 0; number < c.deletedThere; ++number)
            b.tasks->Delete(there[static_cast<std::size_t>(number)].id);
        b.sync();  // deleted on the server, as by another client
        const std::size_t before = a.count();
        const SyncOutcome first = a.sync();
        // held counts the deletions not applied; with Hold, nothing is removed here.
        EXPECT_EQ(first.held, c.held ? c.deletedThere : 0);
        EXPECT_EQ(a.count(), c.held ? before : before - static_cast<std::size_t>(c.deletedThere));
        if (!c.held)
            continue;
        EXPECT_EQ(first.removedHere, 0);
        EXPECT_NE(first.summary().find("同步暂停：服务器上已没有本机 4 项任务中的 " + std::to_string(c.deletedThere) + " 项"),
            std::string::npos) << first.summary();
        // Holding repeats every round until the choice is Accept or SendBack.
        EXPECT_EQ(a.sync().held, c.deletedThere);  // asked again until answered
        EXPECT_EQ(a.count(), before);
        // Accept applies the held deletions, and a then matches b.
        const SyncOutcome accepted = a.sync(MassDeletion::Accept);
        EXPECT_EQ(accepted.removedHere, c.deletedThere);
        EXPECT_EQ(a.count(), before - static_cast<std::size_t>(c.deletedThere));
        EXPECT_EQ(a.contents(), b.contents());
    }
}

TEST_F(SyncRoundTest, HeldDeletionsCanGoBackToTheServer)
{
    for (int number = 0; number < 3; ++number)
        a.add(reminder("kept " + std::to_string(number), "2027-03-01", "09:30:00"));
    a.sync();
    b.sync();
    for (const TaskRecord &task : tockly::test::StoredRows(b.tasks->AllTasks()))
        b.tasks->Delete(task.id);
    b.sync();
    EXPECT_EQ(a.sync().held, 3);
    // SendBack puts the three tasks back on the server instead of deleting them here.
    const SyncOutcome back = a.sync(MassDeletion::SendBack);
    EXPECT_EQ(back.sent, 3);
    EXPECT_EQ(a.count(), 3u);
    EXPECT_EQ(b.sync().received, 3);
    EXPECT_EQ(a.contents(), b.contents());
}

TEST_F(SyncRoundTest, ATokenTheServerRefusesGivesWayToOneFullListing)
{
    for (int number = 0; number < 3; ++number)
        a.add(reminder("task " + std::to_string(number), "2027-03-01", "09:30:00"));
    a.sync();
    b.sync();
    b.change("task 1", [](TaskRecord &task) { task.memo = "changed there"; });
    b.sync();
    SyncStateTable state(*a.tasks);
    SyncCollectionMarks marks = *state.collection();
    // A token the server does not know, as if it had forgotten ours.
    marks.syncToken = "http://radicale.org/ns/sync/forgotten";
    state.setCollection(marks);

    // The round falls back to a full listing: it receives b's one change and neither sends nor
    // deletes anything.
    const SyncOutcome round = a.sync();
    EXPECT_EQ(round.received, 1);
    EXPECT_EQ(round.sent + round.removedHere + round.removedThere, 0);
    EXPECT_EQ(a.count(), 3u);
    // The round stores a fresh token, so the next quiet round needs a single request.
    EXPECT_NE(state.collection()->syncToken, marks.syncToken);
    const SyncOutcome quiet = a.sync();
    EXPECT_EQ(quiet.requests, 1);
    EXPECT_EQ(a.contents(), b.contents());
}

TEST_F(SyncRoundTest, ACalendarMadeAgainGetsTheTasksBack)
{
    for (int number = 0; number < 3; ++number)
        a.add(reminder("task " + std::to_string(number), "2027-03-01", "09:30:00"));
    a.sync();
    // After the second round, the stored token covers the three items.
    a.sync();  // the token now stands for the three items
    // The collection is deleted with a raw request, then made again, empty, under the same
    // address.
    const int gone = a.connection.send("DELETE", a.calendar).status;
    ASSERT_TRUE(gone >= 200 && gone < 300) << gone;
    server.makeCalendar("alice", "reminders");
    ASSERT_TRUE(a.client.listItems(a.calendar).empty());

    // An empty new collection is not taken for deletions: nothing is removed or held, and all
    // three tasks go up again.
    const SyncOutcome round = a.sync();
    EXPECT_EQ(round.removedHere + round.held, 0) << round.summary();
    EXPECT_EQ(round.sent, 3);
    EXPECT_EQ(a.count(), 3u);
    EXPECT_EQ(a.client.listItems(a.calendar).size(), 3u);
    b.sync();
    EXPECT_EQ(a.contents(), b.contents());
}

TEST_F(SyncRoundTest, TheSameCalendarUnderAnotherAddressDoublesNothing)
{
    for (int number = 0; number < 3; ++number)
        a.add(reminder("task " + std::to_string(number), "2027-03-01", "09:30:00"));
    b.add(reminder("from b", "2027-03-02", "09:30:00"));
    a.sync();
    b.sync();
    a.sync();
    ASSERT_EQ(a.count(), 4u);

    QUrl byName = a.calendar;
    // The same calendar, reached by the host name localhost.
    byName.setHost(QStringLiteral("localhost"));
    for (const QUrl &address : {byName, a.calendar}) {
        SCOPED_TRACE(address.toString().toStdString());
        // Each address is synced twice, and neither run sends, removes or doubles anything.
        SyncRound round(*a.tasks, a.client, address, a.mapping, kNow);
        const SyncOutcome outcome = round.run();
        EXPECT_EQ(outcome.sent + outcome.removedHere + outcome.removedThere + outcome.conflicts, 0);
        EXPECT_EQ(a.count(), 4u);
        EXPECT_EQ(a.client.listItems(a.calendar).size(), 4u);
        const SyncOutcome quiet = SyncRound(*a.tasks, a.client, address, a.mapping, kNow).run();
        EXPECT_EQ(quiet.sent + quiet.received + quiet.removedHere + quiet.removedThere, 0);
    }
    EXPECT_EQ(a.contents(), b.contents());
}

// Another calendar of the server holding the same items (copied there) is
// recognised by their UIDs: the tasks stay one each.
TEST_F(SyncRoundTest, ItemsAreRecognisedByTheirUidsInAnotherCalendar)
{
    for (int number = 0; number < 2; ++number)
        a.add(reminder("task " + std::to_string(number), "2027-03-01", "09:30:00"));
    a.sync();
    const QUrl copy(QString::fromStdString(server.makeCalendar("alice", "copy")));
    // Copies both items, with their data, into a second calendar under new hrefs that start with
    // "copied-".
    for (const caldav::CalendarItem &item : a.client.fetch(a.calendar, {a.client.listItems(a.calendar)[0].href,
             a.client.listItems(a.calendar)[1].href}))
        a.client.put(copy, QStringLiteral("copied-") + item.href.section(u'/', -1), item.data, std::nullopt);

    // A round against the copy recognises the items by their UIDs: nothing is sent, removed or in
    // conflict, and there are still two tasks.
    const SyncOutcome moved = SyncRound(*a.tasks, a.client, copy, a.mapping, kNow).run();
    EXPECT_EQ(moved.sent + moved.removedHere + moved.conflicts, 0);
    EXPECT_EQ(a.count(), 2u);
    EXPECT_EQ(a.client.listItems(copy).size(), 2u);
}

}  // namespace
}  // namespace tockly::sync
