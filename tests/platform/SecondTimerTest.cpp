// The timer of the seconds, on a fake clock: it aims just after the start of
// the next second whatever part of a second has run, late ticks do not make
// the next one late, and the next tick is set before the handlers run, so a
// handler that waits in a window of its own still sees ticks. The test fires
// the inner timer itself; nothing waits for real time.

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "platform/SecondTimer.h"
#include "support/FakeClock.h"

using platform::SecondTimer;
using tockly::test::FakeClock;

namespace {

// The tick the wall clock would have given: the clock at `millisecond` of a
// later second, then the inner single-shot timer's timeout.
void tickAt(FakeClock &clock, SecondTimer &timer, int millisecond)
{
    clock.advance(1);
    clock.setMillisecond(millisecond);
    auto *inner = timer.findChild<QTimer *>(QStringLiteral("secondTimer"));
    QVERIFY(inner != nullptr);
    QVERIFY(QMetaObject::invokeMethod(inner, "timeout"));
}

}  // namespace

class SecondTimerTest final : public QObject {
    Q_OBJECT

private slots:
    void aimsJustAfterTheNextSecond_data()
    {
        QTest::addColumn<int>("millisecond");
        QTest::addColumn<int>("interval");
        QTest::newRow("as a second begins") << 0 << 1000 + SecondTimer::kAfterSecond;
        QTest::newRow("half through") << 500 << 500 + SecondTimer::kAfterSecond;
        QTest::newRow("in its last millisecond") << 999 << 1 + SecondTimer::kAfterSecond;
    }

    void aimsJustAfterTheNextSecond()
    {
        QFETCH(int, millisecond);
        QFETCH(int, interval);
        FakeClock clock;
        clock.setMillisecond(millisecond);
        SecondTimer timer(clock, nullptr);
        QVERIFY(!timer.isActive());
        timer.start();
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), interval);
    }

    // A tick that comes 40 ms late (a busy machine) is followed by one at the
    // next second, not 1000 ms later: the late part is not carried on.
    void aLateTickDoesNotDelayTheNext()
    {
        FakeClock clock;
        clock.setMillisecond(300);
        SecondTimer timer(clock, nullptr);
        QSignalSpy ticks(&timer, &SecondTimer::timeout);
        timer.start();
        tickAt(clock, timer, 40);
        QCOMPARE(ticks.count(), 1);
        QCOMPARE(timer.interval(), 960 + SecondTimer::kAfterSecond);
        tickAt(clock, timer, SecondTimer::kAfterSecond);
        QCOMPARE(ticks.count(), 2);
        QCOMPARE(timer.interval(), 1000);
    }

    // A handler may open a window and wait in it (a popup, an error box): the
    // ticks go on meanwhile, as the next one is already set.
    void theNextTickIsSetBeforeTheHandlersRun()
    {
        FakeClock clock;
        SecondTimer timer(clock, nullptr);
        bool activeInHandler = false;
        connect(&timer, &SecondTimer::timeout, this, [&] { activeInHandler = timer.isActive(); });
        timer.start();
        tickAt(clock, timer, 5);
        QVERIFY(activeInHandler);
    }
};

QTEST_GUILESS_MAIN(SecondTimerTest)
#include "SecondTimerTest.moc"
