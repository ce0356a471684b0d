/*
 * Tests the window place kept in an INI file. ReadWindowPlace falls back key by key to the place
 * 750, 0, 500, 352 with state 0. WriteWindowPlace writes the TodayForm Position section, and it
 * keeps the normal place when the window is maximised.
 */
#include "config/WindowPlace.h"

#include <gtest/gtest.h>

#include "config/IniFile.h"
#include "support/TempProgramFolder.h"

namespace tockly {
namespace {

TEST(WindowPlaceTest, MissingOrBrokenKeysGiveTheDesignPlace)
{
    test::TempProgramFolder folder;
    EXPECT_EQ(ReadWindowPlace(folder / "Zentick.ini"), (WindowPlace{750, 0, 500, 352, 0}));
    // Keys match without regard to case; a value that is not a number, or is empty, takes its own
    // default.
    folder.writeFile("Zentick.ini", "[todayform position]\r\nleft=12\r\nTop=far\r\nWidth=\r\n");
    EXPECT_EQ(ReadWindowPlace(folder / "Zentick.ini"), (WindowPlace{12, 0, 500, 352, 0}));
}

TEST(WindowPlaceTest, AMaximisedWindowKeepsItsNormalPlace)
{
    test::TempProgramFolder folder;
    const auto file = folder / "Zentick.ini";
    WriteWindowPlace(file, {-20, 30, 480, 389, 0});
    EXPECT_EQ(folder.readFile("Zentick.ini"),
              "[TodayForm Position]\r\nWindowState=0\r\nLeft=-20\r\nTop=30\r\nWidth=480\r\nHeight=389\r\n");
    WriteWindowPlace(file, {0, 0, 1280, 800, WindowPlace::kMaximised});
    // The maximised write changed only the state; the place written before is kept.
    EXPECT_EQ(ReadWindowPlace(file), (WindowPlace{-20, 30, 480, 389, WindowPlace::kMaximised}));
}

}  // namespace
}  // namespace tockly
