// tockly export, import, and what list and add make of text from outside.

#include <gtest/gtest.h>

#include "store/TaskRow.h"
#include "store/TaskTable.h"
#include "support/TempProgramFolder.h"
#include "support/ToolRun.h"
#include "support/StoredRow.h"

namespace tockly {
namespace {

// Each test gets its own temporary program folder. m_folder and m_file are set up in declaration
// order before the constructor body runs, so Create makes an empty task database at that path for
// the tool to use.
class CalendarVerbsTest : public ::testing::Test {
protected:
    CalendarVerbsTest() { TaskTable::Create(m_file); }

    // Precondition: args holds at least the verb. The executable is put first and the folder
    // option right after the verb. Example: {"import", "p.ics"} becomes {TOCKLY_CLI, "import",
    // "--folder", <folder>, "p.ics"}. With an empty args, begin() + 2 would point past the end.
    test::ToolRun run(std::vector<std::string> args)
    {
        args.insert(args.begin(), TOCKLY_CLI);
        args.insert(args.begin() + 2, {"--folder", m_folder.path().string()});
        return test::RunTool(m_folder, std::move(args));
    }

    // Writes the text into the temporary folder and returns its full path, ready to pass to the
    // tool as an argument.
    std::string file(const std::string &name, const std::string &text)
    {
        m_folder.writeFile(name, text);
        return (m_folder.path() / name).string();
    }

    test::TempProgramFolder m_folder;
    std::filesystem::path m_file{TaskTable::DatabaseFile(m_folder.path())};
};

// One event that reads as a program task, through its CATEGORIES value and X-TOCKLY-PROGRAM. It
// starts in 2030, later than every --at moment used below, and has a display alarm at the start.
// The file spans 17 lines.
const std::string kProgramItem = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:p1\r\n"
                                 "DTSTAMP:20270101T000000Z\r\nDTSTART:20300105T080000\r\nSUMMARY:backup\r\n"
                                 "CATEGORIES:程序\r\nX-TOCKLY-PROGRAM:/usr/bin/touch\r\n"
                                 "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:PT0S\r\nDESCRIPTION:b\r\nEND:VALARM\r\n"
                                 "END:VEVENT\r\nEND:VCALENDAR\r\n";

TEST_F(CalendarVerbsTest, ImportedProgramsAreSwitchedOffAndListed)
{
    // --at fixes the present moment, so the result does not depend on the machine's clock.
    const test::ToolRun imported = run({"import", file("p.ics", kProgramItem), "--at", "2027-01-01 00:00:00"});
    ASSERT_EQ(imported.exit, 0) << imported.err;
    EXPECT_NE(imported.out.find("added 1,"), std::string::npos) << imported.out;
    // The tool prints each switched-off task tab-separated: id, kind, title, program.
    EXPECT_NE(imported.out.find("switched off until you switch them on in the program:\n1\t程序\tbackup\t/usr/bin/touch\n"),
        std::string::npos)
        << imported.out;
    const auto task = tockly::test::StoredRow(TaskTable::Open(m_file)->ReadTask(1));
    ASSERT_TRUE(task);
    // Status "1" is how a switched-off task is stored. The program path is kept in the memo.
    EXPECT_EQ(task->status, "1");
    EXPECT_EQ(task->memo, "/usr/bin/touch");
}

TEST_F(CalendarVerbsTest, ABadFileIsNamedWithItsLineAndNothingIsWritten)
{
    const std::string bad = kProgramItem + "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:2027x\r\n";
    const test::ToolRun imported = run({"import", file("bad.ics", bad)});
    EXPECT_EQ(imported.exit, 1);
    EXPECT_NE(imported.err.find("bad.ics:19: BEGIN:VEVENT is never closed"), std::string::npos) << imported.err;
    // The refusal covers the whole file: even the complete first event is not added.
    EXPECT_TRUE(TaskTable::Open(m_file)->AllTasks().empty());
}

// Alarms of actions this program does not ring are told by their own names.
TEST_F(CalendarVerbsTest, PassedOverAlarmsAreNamedByTheirAction)
{
    std::string item = kProgramItem;
    const std::string other = "BEGIN:VALARM\r\nACTION:PROCEDURE\r\nTRIGGER:PT0S\r\nATTACH:file:///bin/sh\r\nEND:VALARM\r\n"
                              "BEGIN:VALARM\r\nACTION:EMAIL\r\nTRIGGER:PT0S\r\nSUMMARY:s\r\nDESCRIPTION:d\r\n"
                              "ATTENDEE:mailto:a@example.org\r\nEND:VALARM\r\n";
    // Both alarms go inside the event, before its END:VEVENT. PROCEDURE comes first in the file,
    // yet the summary lists EMAIL first, each with its count.
    item.insert(item.find("END:VEVENT"), other);
    const test::ToolRun imported = run({"import", file("other.ics", item), "--at", "2027-01-01 00:00:00"});
    ASSERT_EQ(imported.exit, 0) << imported.err;
    EXPECT_NE(imported.out.find("passed over 2 alarms of other actions (EMAIL 1, PROCEDURE 1)"), std::string::npos)
        << imported.out;
}

// A file built to exhaust the reader is refused with its line, never a crash.
TEST_F(CalendarVerbsTest, AHostileFileIsRefusedNotACrash)
{
    std::string nested = "BEGIN:VCALENDAR\r\n";
    for (int depth = 0; depth < 20000; ++depth)
        nested += "BEGIN:X-A\r\n";
    for (int depth = 0; depth < 20000; ++depth)
        nested += "END:X-A\r\n";
    nested += "END:VCALENDAR\r\n";
    const test::ToolRun imported = run({"import", file("nested.ics", nested)});
    EXPECT_EQ(imported.exit, 1);
    EXPECT_NE(imported.err.find("nested.ics:9: nests components more than 8 deep"), std::string::npos) << imported.err;
    EXPECT_TRUE(TaskTable::Open(m_file)->AllTasks().empty());
}

TEST_F(CalendarVerbsTest, ExportToAFileThenImportAddsNothing)
{
    ASSERT_EQ(run({"import", file("p.ics", kProgramItem), "--at", "2027-01-01 00:00:00"}).exit, 0);
    const std::string out = (m_folder.path() / "out.ics").string();
    // --all exports every task. stderr reports the count and stdout stays free.
    const test::ToolRun exported = run({"export", out, "--all", "--at", "2027-01-01 00:00:00"});
    ASSERT_EQ(exported.exit, 0) << exported.err;
    EXPECT_EQ(exported.err, "tockly export: 1 tasks\n");
    // The export keeps the program property, so the re-import below can match the task it came
    // from.
    EXPECT_NE(m_folder.readFile("out.ics").find("X-TOCKLY-PROGRAM"), std::string::npos);
    const test::ToolRun again = run({"import", out, "--at", "2027-01-01 00:00:00"});
    // The re-import finds the exported task already stored and adds nothing.
    EXPECT_NE(again.out.find("added 0, already there 1"), std::string::npos) << again.out;
}

TEST_F(CalendarVerbsTest, ListPrintsEachTaskOnOneLine)
{
    // The row goes into the table directly, so the newline and tab in the title are stored as they
    // are.
    TaskRecord row;
    row.kind = "闹钟";
    row.title = "a\nb\tc";
    row.date = "2030-01-01";
    row.dueText = "2030-01-01 08:00:00";
    row.calendar = "阳历";
    row.repeat = "1";
    row.time = "08:00:00";
    TaskTable::Open(m_file)->Insert(tockly::TaskFromRecord(row));
    const test::ToolRun listed = run({"list"});
    // list escapes the newline and tab as backslash sequences, so each task stays on one
    // tab-separated line: id, kind, title, due time and a final 0.
    EXPECT_EQ(listed.out, "1\t闹钟\ta\\nb\\tc\t2030-01-01 08:00:00\t0\n");
}

TEST_F(CalendarVerbsTest, AddTurnsControlCharactersOfTheTitleIntoBlanks)
{
    // Every control character in the title becomes a space. The memo keeps its line break, stored
    // as a single "\n", while other control characters such as ESC become spaces.
    const test::ToolRun added = run({"add", "--kind", "日程", "--title", "a\nb\x07", "--memo", "one\r\ntwo\x1B",
        "--date", "2099-12-31", "--time", "08:00:00", "--repeat", "daily"});
    ASSERT_EQ(added.exit, 0) << added.err;
    const auto task = tockly::test::StoredRow(TaskTable::Open(m_file)->ReadTask(1));
    EXPECT_EQ(task->title, "a b ");
    EXPECT_EQ(task->memo, "one\ntwo ");
}

}  // namespace
}  // namespace tockly
