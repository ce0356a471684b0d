/*
 * Checks that a TerminationSignal object turns SIGTERM into a call of its handler from the Qt
 * event loop, and that only one such object may exist at a time.
 */
#include <csignal>
#include <memory>

#include <QtTest>

#include "platform/TerminationSignal.h"

class TerminationSignalTest final : public QObject {
    Q_OBJECT

private slots:
    void eachSigtermRunsTheHandlerOnTheEventLoop()
    {
        int calls = 0;
        platform::TerminationSignal termination([&calls] { ++calls; });
        QVERIFY(std::raise(SIGTERM) == 0);
        // Not inside the signal handler: only once the event loop reads the pipe.
        QCOMPARE(calls, 0);
        QTRY_COMPARE(calls, 1);
        QVERIFY(std::raise(SIGTERM) == 0);
        QVERIFY(std::raise(SIGTERM) == 0);
        // Three signals have been raised in all, but only two calls are required, so two signals
        // that come close together may give a single call.
        QTRY_VERIFY(calls >= 2);
    }

    void oneAtATime()
    {
        auto first = std::make_unique<platform::TerminationSignal>([] {});
        // While the first object lives, building a second throws std::logic_error; once reset has
        // destroyed the first, a new one is built without an error.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, platform::TerminationSignal([] {}));
        first.reset();
        platform::TerminationSignal again([] {});
    }
};

QTEST_MAIN(TerminationSignalTest)
#include "TerminationSignalTest.moc"
