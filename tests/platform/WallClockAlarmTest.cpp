// The wake alarm on the computer's clock: a moment that has passed rings at
// once, from the event loop; a new alarm replaces the old one, and a
// cancelled one never rings. No test waits for a moment to come.

#include <QtTest>

#include "platform/Clock.h"
#include "platform/WallClockAlarm.h"

using platform::WallClockAlarm;

namespace {

tockly::DateTime secondsFromNow(std::int64_t seconds)
{
    return tockly::AddSeconds(platform::SystemClock().now(), seconds);
}

}  // namespace

class WallClockAlarmTest final : public QObject {
    Q_OBJECT

private slots:
    void aPassedMomentRingsFromTheEventLoop()
    {
        WallClockAlarm alarm;
        int rings = 0;
        alarm.ringAt(secondsFromNow(-1), [&rings] { ++rings; });
        QCOMPARE(rings, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rings, 1, 5000);
        // Once only.
        QTest::qWait(50);
        QCOMPARE(rings, 1);
    }

    void aNewAlarmReplacesTheOld()
    {
        WallClockAlarm alarm;
        QStringList rang;
        alarm.ringAt(secondsFromNow(3600), [&rang] { rang << QStringLiteral("in an hour"); });
        alarm.ringAt(secondsFromNow(-1), [&rang] { rang << QStringLiteral("passed"); });
        QTRY_COMPARE_WITH_TIMEOUT(rang, QStringList{QStringLiteral("passed")}, 5000);
    }

    void theRingMaySetTheNextAlarm()
    {
        WallClockAlarm alarm;
        int rings = 0;
        std::function<void()> ring = [&] {
            if (++rings < 3)
                alarm.ringAt(secondsFromNow(-1), ring);
        };
        alarm.ringAt(secondsFromNow(-1), ring);
        QTRY_COMPARE_WITH_TIMEOUT(rings, 3, 5000);
    }

    void aCancelledAlarmNeverRings()
    {
        WallClockAlarm alarm;
        int rings = 0;
        alarm.ringAt(secondsFromNow(-1), [&rings] { ++rings; });
        alarm.cancel();
        QTest::qWait(100);
        QCOMPARE(rings, 0);
    }
};

QTEST_GUILESS_MAIN(WallClockAlarmTest)
#include "WallClockAlarmTest.moc"
