// tockly config get/set against temporary program folders.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigFiles.h"
#include "support/TempProgramFolder.h"
#include "support/ToolRun.h"

namespace tockly {
namespace {

using Outcome = test::ToolRun;

// Runs `tockly config ARGS --folder FOLDER`; each argument is passed as it is, without a shell.
Outcome config(const test::TempProgramFolder &folder, std::vector<std::string> args)
{
    // The argument vector is TOCKLY_CLI, config, the test's arguments, then --folder FOLDER. Every
    // case therefore also ends with --folder, after any argument the case itself passes.
    args.insert(args.begin(), {TOCKLY_CLI, "config"});
    args.insert(args.end(), {"--folder", folder.path().string()});
    return test::RunTool(folder, std::move(args));
}

// Section and key names match regardless of case, and quotes around a value are removed. A missing
// key prints the default given after KEY, or an empty line without one. A key that is present but
// empty prints empty even when a default is given.
TEST(ConfigVerbTest, GetReadsByTheRulesOfTheProgram)
{
    test::TempProgramFolder folder;
    // GBK, lower-case names, a quoted value, an empty value.
    folder.writeFile("Config/MainConfig.ini",
                     "[system]\r\nstyle=\"WMP11\"\r\nclosetype=\r\n[Music]\r\nClockMusic=/\xc9\xf9\xd2\xf4/\xc4\xd6\xd6\xd3.wav\r\n");
    // --font reads the separate FontConfig.ini, where the same case-insensitive matching applies.
    folder.writeFile("Config/FontConfig.ini", "[Title]\r\nFont-size=14\r\n");
    struct Case {
        std::vector<std::string> args;
        const char *out;
    };
    const Case cases[] = {
        {{"get", "System", "Style"}, "WMP11\n"},
        {{"get", "Music", "ClockMusic"}, "/声音/闹钟.wav\n"},
        {{"get", "System", "Closetype", "0"}, "\n"},
        {{"get", "System", "Autorun", "1"}, "1\n"},
        {{"get", "System", "Autorun"}, "\n"},
        {{"get", "--font", "title", "font-size"}, "14\n"},
        {{"get", "--font", "Title", "Font-name"}, "\n"},
    };
    for (const Case &c : cases) {
        // Each case runs the tool anew against the same unchanged files. A failure message names
        // the key.
        const Outcome got = config(folder, c.args);
        EXPECT_EQ(got.exit, 0) << got.err;
        EXPECT_EQ(got.out, c.out) << c.args[2];
    }
}

TEST(ConfigVerbTest, SetWritesThroughTheHelpersAndTheProgramReadsIt)
{
    test::TempProgramFolder folder;
    folder.writeFile("Config/MainConfig.ini", "[system]\r\nstyle=air\r\n");
    const ConfigFiles files{folder.path()};

    // An existing key is replaced in place, keeping the file's lower-case spelling. A new key goes
    // to the end of its matching section. A new section is added at the end of the file. An empty
    // value is written as "key=".
    EXPECT_EQ(config(folder, {"set", "System", "Style", "UnderWater"}).exit, 0);
    EXPECT_EQ(config(folder, {"set", "System", "Clocktype", "1"}).exit, 0);
    EXPECT_EQ(config(folder, {"set", "--font", "Title", "Font-name", "黑体"}).exit, 0);
    EXPECT_EQ(config(folder, {"set", "Music", "ClockMusic", ""}).exit, 0);

    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"),
              "[system]\r\nstyle=UnderWater\r\nClocktype=1\r\n[Music]\r\nClockMusic=\r\n");
    // The font setting written by the tool is found through the library's own key, so the tool and
    // the program agree on the place.
    EXPECT_EQ(files.read(keys::FontName), "黑体");
    EXPECT_EQ(config(folder, {"get", "System", "Style"}).out, "UnderWater\n");
}

// Every usage error exits 2, prints its reason and the usage line to stderr, prints nothing to
// stdout, and leaves the file alone. Values that could not be written as one INI line are refused
// here: a key with "=", a section with "]", a value with a line break. get --font takes no
// default.
TEST(ConfigVerbTest, BadArgumentsExitTwoAndWriteNothing)
{
    test::TempProgramFolder folder;
    folder.writeFile("Config/MainConfig.ini", "[System]\r\nStyle=air\r\n");
    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    const Case cases[] = {
        {{}, "expected get or set"},
        {{"put", "System", "Style"}, "expected get or set"},
        {{"get", "System"}, "get needs SECTION and KEY"},
        {{"get", "System", "Style", "beijing", "more"}, "unexpected argument 'more'"},
        {{"get", "--font", "Title", "Font-size", "9"}, "without a DEFAULT"},
        {{"set", "System", "Style"}, "set needs SECTION, KEY and VALUE"},
        {{"set", "System", "Style", "air", "--colour"}, "unknown option --colour"},
        {{"set", "System", "a=b", "1"}, "the key \"a=b\" cannot be written"},
        {{"set", "Sys]tem", "Style", "1"}, "the section name \"Sys]tem\" cannot be written"},
        {{"set", "System", "Style", "two\nlines"}, "holds a line break"},
    };
    for (const Case &c : cases) {
        const Outcome refused = config(folder, c.args);
        EXPECT_EQ(refused.exit, 2) << c.message;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("usage: tockly config"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    // The file is byte-identical after every refused case.
    EXPECT_EQ(folder.readFile("Config/MainConfig.ini"), "[System]\r\nStyle=air\r\n");
}

// A write that fails exits 1, which tells it apart from the usage errors' exit 2, and names the
// full path of the file it could not write.
TEST(ConfigVerbTest, FailedWriteExitsOneAndNamesTheFile)
{
    test::TempProgramFolder folder;
    // A file where the folder Config belongs: no write succeeds.
    std::filesystem::remove_all(folder / "Config");
    folder.writeFile("Config", "not a folder");
    for (const std::vector<std::string> &args :
         std::vector<std::vector<std::string>>{{"set", "System", "Style", "air"}, {"set", "--font", "Height", "Formh", "9"}}) {
        const Outcome failed = config(folder, args);
        EXPECT_EQ(failed.exit, 1);
        // --font writes FontConfig.ini and the other form writes MainConfig.ini, so each case
        // expects its own file in the message.
        const std::string file = args[1] == "--font" ? "FontConfig.ini" : "MainConfig.ini";
        EXPECT_NE(failed.err.find((folder / "Config" / file).string()), std::string::npos) << failed.err;
    }
    // The failed writes left the blocking file a file. They did not replace it with a folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Config"));
}

}  // namespace
}  // namespace tockly
