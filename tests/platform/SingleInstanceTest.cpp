// One program per data folder: the first claim runs, a later one on the same
// folder hands over (the first is asked to show its window) and a killed
// holder's lock does not block; other folders run side by side.

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <future>

#include <QLockFile>
#include <QSignalSpy>
#include <QtTest>

#include "platform/SingleInstance.h"
#include "support/TempProgramFolder.h"

using platform::SingleInstance;
using Claim = platform::SingleInstance::Claim;

class SingleInstanceTest final : public QObject {
    Q_OBJECT

private slots:
    void aSecondClaimOnTheFolderHandsOver()
    {
        tockly::test::TempProgramFolder folder;
        SingleInstance first(folder.path());
        QCOMPARE(first.claim(), Claim::Running);
        QSignalSpy shows(&first, &SingleInstance::showRequested);
        // The later start blocks while it waits for the answer, as a process of its own would.
        std::future<Claim> second = std::async(std::launch::async, [&folder] {
            SingleInstance later(folder.path());
            return later.claim(std::chrono::seconds(20));
        });
        QTRY_COMPARE(shows.count(), 1);
        QCOMPARE(second.get(), Claim::HandedOver);
    }

    void aHolderThatDoesNotAnswerStillKeepsTheFolder()
    {
        tockly::test::TempProgramFolder folder;
        // Holds the lock but never listens, as a program stuck while starting.
        QLockFile held(QString::fromStdString(SingleInstance::LockFile(folder.path()).string()));
        QVERIFY(held.tryLock(0));
        SingleInstance later(folder.path());
        QCOMPARE(later.claim(std::chrono::milliseconds(100)), Claim::NoAnswer);
    }

    void otherFoldersRunSideBySide()
    {
        tockly::test::TempProgramFolder one;
        tockly::test::TempProgramFolder other;
        SingleInstance first(one.path());
        SingleInstance second(other.path());
        QCOMPARE(first.claim(), Claim::Running);
        QCOMPARE(second.claim(), Claim::Running);
        QVERIFY(SingleInstance::Address(one.path()) != SingleInstance::Address(other.path()));
    }

    void aReleasedFolderCanBeTakenAgain()
    {
        tockly::test::TempProgramFolder folder;
        SingleInstance first(folder.path());
        QCOMPARE(first.claim(), Claim::Running);
        first.release();
        SingleInstance next(folder.path());
        QCOMPARE(next.claim(), Claim::Running);
    }

    // kill -9 leaves the lock file behind: its process is gone, so it is stale.
    void aKilledHoldersLockDoesNotBlock()
    {
        tockly::test::TempProgramFolder folder;
        const QString lockFile = QString::fromStdString(SingleInstance::LockFile(folder.path()).string());
        const pid_t holder = ::fork();
        QVERIFY(holder != -1);
        if (holder == 0) {
            QLockFile lock(lockFile);
            ::_exit(lock.tryLock(0) ? ::raise(SIGKILL) : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(holder, &status, 0), holder);
        QVERIFY(WIFSIGNALED(status));
        QVERIFY(QFile::exists(lockFile));
        SingleInstance next(folder.path());
        QCOMPARE(next.claim(), Claim::Running);
    }

    // The folder is named by its canonical path: a second way to write it is the same folder.
    void theAddressFollowsTheCanonicalFolder()
    {
        tockly::test::TempProgramFolder folder;
        const std::filesystem::path link = folder / "link";
        std::filesystem::create_directory(folder / "real");
        std::filesystem::create_directory_symlink(folder / "real", link);
        QCOMPARE(SingleInstance::Address(link), SingleInstance::Address(folder / "real"));
        QCOMPARE(SingleInstance::Address(folder / "real" / "."), SingleInstance::Address(folder / "real"));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
