// The application object holds the program's claim on its data folder: a
// later start on the folder shows the running program's window, and an
// update that has put its program in place gives the folder up to it once
// the end sequence has run.

#include <chrono>
#include <future>

#include <QtTest>

#include "MainWindowRig.h"

using namespace tockly;
using namespace tockly::test;
using Claim = platform::SingleInstance::Claim;

namespace {

// The program started as main() starts it: the data folder claimed first.
MainWindow &startHoldingTheFolder(MainWindowRig &rig, platform::SingleInstance &claim)
{
    rig.makeDatabase();
    if (claim.claim() != Claim::Running)
        qFatal("the test's data folder is claimed already");
    rig.singleInstance = &claim;
    return rig.start();
}

}  // namespace

class ApplicationHandOverTest final : public QObject {
    Q_OBJECT

private slots:
    void aLaterStartShowsTheRunningWindow()
    {
        MainWindowRig rig;
        platform::SingleInstance claim(rig.folder.path());
        MainWindow &form = startHoldingTheFolder(rig, claim);
        QVERIFY(!form.isVisible());

        // The later start blocks while it waits for the answer, as a process of its own would.
        std::future<Claim> later = std::async(std::launch::async, [&rig] {
            platform::SingleInstance second(rig.folder.path());
            return second.claim(std::chrono::seconds(20));
        });
        QTRY_VERIFY(form.isVisible());
        QCOMPARE(later.get(), Claim::HandedOver);
    }

    void anUpdateHandsTheFolderToItsProgram()
    {
        MainWindowRig rig;
        platform::SingleInstance claim(rig.folder.path());
        MainWindow &form = startHoldingTheFolder(rig, claim);
        form.show();
        QVERIFY(QMetaObject::invokeMethod(&form, "updateCheckRequested"));
        QCOMPARE(rig.updateChecks, 1);

        const std::filesystem::path program = rig.folder / "Zentick";
        rig.updateSettings.restart(program);
        QCOMPARE(rig.eventLoopEnds, 1);
        QVERIFY(rig.replacementsStarted == std::vector<std::filesystem::path>{program});
        // The new program finds the folder free.
        platform::SingleInstance next(rig.folder.path());
        QCOMPARE(next.claim(std::chrono::milliseconds(500)), Claim::Running);
    }
};

QTEST_MAIN(ApplicationHandOverTest)
#include "ApplicationHandOverTest.moc"
