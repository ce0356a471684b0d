// Reminders on the desktop's notifications. Where a reminder shows follows
// the setting, with notifications that record (FakeNotifications); and the
// real adapter's round trip over D-Bus: a private session bus (dbus-daemon)
// with a notification service written for the test
// (fake_notification_service.py, python3-dbus) that reports each call and
// answers with an action as a user would.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "MainWindowRig.h"
#include "engine/ReminderEngine.h"
#include "notify/ReminderPopup.h"
#include "platform/FreedesktopNotifications.h"
#include "support/StoredRow.h"

using namespace tockly;
using namespace tockly::test;

namespace {

constexpr int kWaitMs = 10000;

DateTime At(int hour, int minute, int second)
{
    return {{2011, 11, 3}, {hour, minute, second}};
}

// A rig whose one-time alarm "起床" comes due at 09:00:00, with the reminder
// display stored as `hinttype` (none: the default).
struct NoticeRig {
    MainWindowRig rig;
    std::int64_t alarm{0};

    explicit NoticeRig(const std::string &hinttype = {}, const std::string &memo = "备注")
    {
        rig.makeDatabase();
        rig.folder.writeFile("Music/defult.wav", "RIFF");
        if (!hinttype.empty())
            rig.folder.writeFile("Config/MainConfig.ini", "[System]\r\nHinttype=" + hinttype + "\r\n");
        alarm = rig.addTask("闹钟", "起床", "1", "2011-11-03", "09:00:00");
        TaskRecord stored = *tockly::test::StoredRow(rig.database->ReadTask(alarm));
        stored.memo = memo;
        rig.database->Update(tockly::TaskFromRecord(stored));
    }

    // Starts the program a second before the alarm and lets it come due.
    void ring()
    {
        rig.clock.set(At(8, 59, 59));
        rig.start();
        rig.fire(rig.engine->scanTimer, At(9, 0, 0));
    }

    QList<ReminderPopup *> popups(bool visibleOnly = true) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<ReminderPopup *> found;
        for (ReminderPopup *popup : rig.form->findChildren<ReminderPopup *>())
            if (!visibleOnly || popup->isVisible())
                found.append(popup);
        return found;
    }

    std::string status() const { return tockly::test::StoredRow(rig.database->ReadTask(alarm))->status; }
    std::size_t activeTasks() const { return rig.database->ActiveTasks().size(); }
};

// A session bus of the test's own, its socket in a temporary folder.
class PrivateSessionBus final {
public:
    PrivateSessionBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--address=unix:dir=") + m_folder.path()});
        if (m_daemon.waitForReadyRead(kWaitMs))
            address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished(kWaitMs);
    }
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    QString address;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

// The notification service on `bus`, offering `capabilities`, answering each
// notification with `answer` when one is given.
class FakeNotificationService final {
public:
    FakeNotificationService(const PrivateSessionBus &bus, const QString &capabilities, const QString &answer = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
        m_service.setProcessEnvironment(environment);
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(QStringLiteral(TOCKLY_SYSTEM_PYTHON),
            {QStringLiteral(TOCKLY_FAKE_NOTIFICATION_SERVICE), capabilities, answer});
        ready = waitFor(QStringLiteral("ready")).has_value();
    }
    ~FakeNotificationService()
    {
        m_service.kill();
        m_service.waitForFinished(kWaitMs);
    }
    FakeNotificationService(const FakeNotificationService &) = delete;
    FakeNotificationService &operator=(const FakeNotificationService &) = delete;

    // The next call of this name the service received, waiting for it while the program's events run.
    std::optional<QJsonObject> waitFor(const QString &call)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kWaitMs) {
            while (m_service.canReadLine()) {
                const QJsonObject received = QJsonDocument::fromJson(m_service.readLine()).object();
                if (received.value(QStringLiteral("call")).toString() == call)
                    return received;
            }
            QCoreApplication::processEvents();
            m_service.waitForReadyRead(20);
        }
        return std::nullopt;
    }

    bool ready{false};

private:
    QProcess m_service;
};

QStringList Texts(const QJsonValue &array)
{
    QStringList texts;
    for (const QJsonValue &each : array.toArray())
        texts.append(each.toString());
    return texts;
}

const QString kConnectionName = QStringLiteral("tockly-test-bus");

}  // namespace

class MainWindowNotificationTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QDBusConnection::disconnectFromBus(kConnectionName); }

    // "两者" by default; a desktop without a notification service, or one
    // that shows no actions, shows the popup whatever was chosen, so that no
    // reminder goes unseen or without its answers.
    void whereAReminderShows_data()
    {
        QTest::addColumn<QString>("hinttype");
        QTest::addColumn<bool>("serviceRunning");
        QTest::addColumn<bool>("offersActions");
        QTest::addColumn<bool>("popupShown");
        QTest::addColumn<int>("notices");
        QTest::newRow("default: both") << QString() << true << true << true << 1;
        QTest::newRow("弹窗") << QStringLiteral("1") << true << true << true << 0;
        QTest::newRow("系统通知") << QStringLiteral("2") << true << true << false << 1;
        QTest::newRow("两者") << QStringLiteral("0") << true << true << true << 1;
        QTest::newRow("系统通知 without a service") << QStringLiteral("2") << false << true << true << 0;
        QTest::newRow("系统通知 without actions") << QStringLiteral("2") << true << false << true << 1;
    }

    void whereAReminderShows()
    {
        QFETCH(QString, hinttype);
        QFETCH(bool, serviceRunning);
        QFETCH(bool, offersActions);
        QFETCH(bool, popupShown);
        QFETCH(int, notices);
        NoticeRig notice(hinttype.toStdString());
        notice.rig.fakeNotifications.serviceRunning = serviceRunning;
        notice.rig.fakeNotifications.offersActions = offersActions;
        notice.ring();
        QCOMPARE(notice.popups().size(), popupShown ? 1 : 0);
        QCOMPARE(notice.rig.fakeNotifications.shown.size(), notices);
        // The sound rings either way.
        QCOMPARE(notice.rig.reminderPlayer.played.size(), 1);
        if (notices == 1) {
            const platform::Notice &shown = notice.rig.fakeNotifications.shown.front();
            QCOMPARE(shown.title, QStringLiteral("[闹钟]起床"));
            QCOMPARE(shown.body, QStringLiteral("备注"));
            QCOMPARE(shown.icon, QStringLiteral("alarm-symbolic"));
        }
    }

    // The notice's answers are the popup's: "延时" from the notice alone
    // writes the snooze copy; a popup answered takes its notice with it; a
    // notice dismissed leaves the reminder unanswered.
    void aNoticesAnswersAreThePopups()
    {
        NoticeRig alone("2");
        alone.ring();
        alone.rig.fakeNotifications.answer(1, QStringLiteral("snooze"));
        QCOMPARE(alone.status(), std::string("1"));
        QCOMPARE(alone.activeTasks(), 1U);
        QCOMPARE(alone.rig.database->ActiveTasks().front().dueText, std::string("2011-11-03 09:05:00"));
        QCOMPARE(alone.popups(false).size(), 0);

        NoticeRig both;
        both.ring();
        both.popups().front()->doneButton->click();
        QCOMPARE(both.status(), std::string("1"));
        QCOMPARE(both.popups(false).size(), 0);
        QCOMPARE(both.rig.fakeNotifications.withdrawn, QList<quint32>{1});

        NoticeRig dismissed("2");
        dismissed.ring();
        dismissed.rig.fakeNotifications.dismiss(1);
        QCOMPARE(dismissed.popups(false).size(), 0);
        QCOMPARE(dismissed.status(), std::string("0"));
        QCOMPARE(dismissed.rig.engine->unansweredCount(), 1);
    }

    // The notification sent over D-Bus, its "完成" received from the service,
    // and the task expired as the popup's "完成" expires it; the popup closes.
    void aNotificationsDoneOverDBusWritesWhatThePopupWrites()
    {
        PrivateSessionBus bus;
        QVERIFY(!bus.address.isEmpty());
        FakeNotificationService service(bus, QStringLiteral("actions,body"), QStringLiteral("done"));
        QVERIFY(service.ready);
        const QDBusConnection connection = QDBusConnection::connectToBus(bus.address, kConnectionName);
        QVERIFY(connection.isConnected());
        platform::FreedesktopNotifications notifications(connection);
        NoticeRig notice;
        notice.rig.notifications = &notifications;
        notice.ring();

        const std::optional<QJsonObject> sent = service.waitFor(QStringLiteral("Notify"));
        QVERIFY(sent);
        QCOMPARE(sent->value(QStringLiteral("app")).toString(), QStringLiteral("Tockly2011"));
        QCOMPARE(sent->value(QStringLiteral("summary")).toString(), QStringLiteral("[闹钟]起床"));
        QCOMPARE(sent->value(QStringLiteral("body")).toString(), QStringLiteral("备注"));
        QCOMPARE(sent->value(QStringLiteral("icon")).toString(), QStringLiteral("alarm-symbolic"));
        QCOMPARE(Texts(sent->value(QStringLiteral("actions"))),
            (QStringList{QStringLiteral("done"), QStringLiteral("完成"), QStringLiteral("snooze"), QStringLiteral("延时")}));
        // The program plays its own sound: no sound hint.
        QCOMPARE(Texts(sent->value(QStringLiteral("hints"))),
            (QStringList{QStringLiteral("category"), QStringLiteral("desktop-entry")}));
        QCOMPARE(sent->value(QStringLiteral("timeout")).toInt(), 0);

        QTRY_COMPARE_WITH_TIMEOUT(notice.status(), std::string("1"), kWaitMs);
        QCOMPARE(notice.popups(false).size(), 0);
        QCOMPARE(notice.rig.engine->unansweredCount(), 0);
    }

    // Without "actions" the notice offers none; a memo is never read as
    // markup; the popup's own "完成" closes the notice (CloseNotification).
    void aPopupAnsweredClosesItsNotificationOverDBus()
    {
        PrivateSessionBus bus;
        QVERIFY(!bus.address.isEmpty());
        FakeNotificationService service(bus, QStringLiteral("body,body-markup"));
        QVERIFY(service.ready);
        const QDBusConnection connection = QDBusConnection::connectToBus(bus.address, kConnectionName);
        platform::FreedesktopNotifications notifications(connection);
        NoticeRig notice({}, "<b>早</b> & 晚");
        notice.rig.notifications = &notifications;
        notice.ring();

        const std::optional<QJsonObject> sent = service.waitFor(QStringLiteral("Notify"));
        QVERIFY(sent);
        QCOMPARE(Texts(sent->value(QStringLiteral("actions"))), QStringList{});
        QCOMPARE(sent->value(QStringLiteral("body")).toString(), QStringLiteral("&lt;b&gt;早&lt;/b&gt; &amp; 晚"));

        QCOMPARE(notice.popups().size(), 1);
        notice.popups().front()->doneButton->click();
        QCOMPARE(notice.status(), std::string("1"));
        QCOMPARE(notice.popups(false).size(), 0);
        const std::optional<QJsonObject> closed = service.waitFor(QStringLiteral("CloseNotification"));
        QVERIFY(closed);
        QCOMPARE(closed->value(QStringLiteral("id")).toInt(), sent->value(QStringLiteral("id")).toInt());
    }
};

QTEST_MAIN(MainWindowNotificationTest)
#include "MainWindowNotificationTest.moc"
