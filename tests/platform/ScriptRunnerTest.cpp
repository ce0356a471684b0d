/*
 * Checks the runner for a program folder's shutdown script. Config/down.bat is run through /bin/sh
 * with the program folder as its working directory. A folder without the script starts nothing and
 * returns false. The script's path is built from the folder alone.
 */
#include <QtTest>

#include "platform/ScriptRunner.h"
#include "support/TempProgramFolder.h"

namespace {

QString PathText(const std::filesystem::path &path)
{
    return QString::fromStdString(path.string());
}

}  // namespace

// Only scripts of temporary program folders run here, never the shipped one.
class ScriptRunnerTest final : public QObject {
    Q_OBJECT

private slots:
    void runsDownBatWithShInTheProgramFolder()
    {
        tockly::test::TempProgramFolder folder;
        // No execute bit: the script is handed to /bin/sh.
        folder.writeFile("Config/down.bat", "pwd > started.tmp\nmv started.tmp started\n");
        platform::ShellScriptRunner runner{folder.path()};
        QVERIFY(runner.StartShutdownScript());
        const QString marker = PathText(folder / "started");
        // The script writes started.tmp and only then renames it, so once started exists its text
        // is complete; the wait allows the shell up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
        const std::string where = folder.readFile("started");
        // pwd prints the working directory and a newline, so only the first line is kept; both
        // sides are made canonical so that a temporary path reached through a link still compares
        // equal.
        QCOMPARE(std::filesystem::canonical(where.substr(0, where.find('\n'))),
            std::filesystem::canonical(folder.path()));
    }

    void missingScriptStartsNothing()
    {
        tockly::test::TempProgramFolder folder;
        platform::ShellScriptRunner runner{folder.path()};
        QVERIFY(!runner.StartShutdownScript());
    }

    void scriptIsConfigDownBat()
    {
        QCOMPARE(platform::ShellScriptRunner::ShutdownScript("/opt/Tockly2011"),
            std::filesystem::path("/opt/Tockly2011/Config/down.bat"));
    }
};

QTEST_GUILESS_MAIN(ScriptRunnerTest)
#include "ScriptRunnerTest.moc"
