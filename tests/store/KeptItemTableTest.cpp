/*
 * Checks that KeptItemTable holds one text per uid, where a later keep of the same uid replaces
 * the whole text. The items survive a fresh KeptItemTable opened over the same TaskTable, and
 * forget removes one uid while leaving the others.
 */
#include "store/KeptItemTable.h"

#include <gtest/gtest.h>

#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

// An item read again replaces its text whole; the table survives a reopening.
TEST(KeptItemTableTest, ItemsAreKeptWholeByUid)
{
    test::TempProgramFolder folder;
    const std::filesystem::path file = TaskTable::DatabaseFile(folder.path());
    TaskTable::Create(file);
    std::unique_ptr<TaskTable> tasks = TaskTable::Open(file);
    const std::string folded = "BEGIN:VCALENDAR\r\nX-LONG:a\r\n b\r\nEND:VCALENDAR\r\n";
    {
        KeptItemTable table(*tasks);
        table.keep({"b@elsewhere", "first"});
        table.keep({"a@elsewhere", folded});
        table.keep({"b@elsewhere", "second"});
    }
    KeptItemTable again(*tasks);
    // The items come back with a@elsewhere before b@elsewhere although b was kept first. The
    // folded text, with its CRLF continuation line, is returned byte for byte.
    EXPECT_EQ(again.items(), (std::vector<KeptItem>{{"a@elsewhere", folded}, {"b@elsewhere", "second"}}));
    again.forget("a@elsewhere");
    EXPECT_FALSE(again.item("a@elsewhere"));
    EXPECT_EQ(again.item("b@elsewhere")->text, "second");
}

}  // namespace
}  // namespace tockly
