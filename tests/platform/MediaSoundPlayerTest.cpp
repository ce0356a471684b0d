#include <QtTest>

#include "platform/MediaSoundPlayer.h"

namespace {

QString Shipped(const char *relative)
{
    return QStringLiteral(TOCKLY_RESOURCES "/") + QString::fromUtf8(relative);
}

// The shipped sounds last a few seconds; the bound only keeps a broken player
// from hanging the run.
constexpr int kSoundBoundMs = 15000;

}  // namespace

class MediaSoundPlayerTest final : public QObject {
    Q_OBJECT

private slots:
    void backendIsInstalledBySetup() { QVERIFY(platform::MediaSoundPlayer::BackendAvailable()); }

    void playsShippedSoundToItsEnd_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("reminder chime, WAV") << Shipped("Music/defult.wav");
        QTest::newRow("shutdown warning, WAV") << Shipped("Music/Off.wav");
        QTest::newRow("hourly chime, MP3") << Shipped("Music/Time/15.mp3");
    }

    void playsShippedSoundToItsEnd()
    {
        QFETCH(QString, file);
        platform::MediaSoundPlayer player;
        QVERIFY(player.stopped());
        player.play(file);
        QVERIFY(!player.stopped());
        QTRY_VERIFY_WITH_TIMEOUT(player.stopped(), kSoundBoundMs);
        QVERIFY(player.reachedEnd());
        // Played again after its end, as the shutdown warning repeats its sound.
        player.play(file);
        QVERIFY(!player.stopped());
        player.close();
        QVERIFY(player.stopped());
    }

    // Prepared ahead, the file plays to its end at its play(); a file other
    // than the prepared one plays all the same; preparing while a sound plays
    // leaves it playing, and letting go of a prepared file is silent.
    void aPreparedSoundPlaysAndPreparingNeverCutsOffOne()
    {
        platform::MediaSoundPlayer player;
        const QString reminder = Shipped("Music/defult.wav");
        player.prepare(reminder);
        QVERIFY(player.stopped());
        player.play(reminder);
        QVERIFY(!player.stopped());
        player.prepare(Shipped("Music/Off.wav"));
        QVERIFY(!player.stopped());
        QTRY_VERIFY_WITH_TIMEOUT(player.stopped(), kSoundBoundMs);
        QVERIFY(player.reachedEnd());

        player.prepare(reminder);
        player.releasePrepared();
        QVERIFY(player.stopped());
        player.prepare(reminder);
        player.play(Shipped("Music/Off.wav"));
        QVERIFY(!player.stopped());
        QTRY_VERIFY_WITH_TIMEOUT(player.stopped(), kSoundBoundMs);
        QVERIFY(player.reachedEnd());
    }

    void newSoundCutsOffTheOneBefore()
    {
        platform::MediaSoundPlayer player;
        player.play(Shipped("Music/Time/23.mp3"));
        player.play(Shipped("Music/Off.wav"));
        QVERIFY(!player.stopped());
        QTRY_VERIFY_WITH_TIMEOUT(player.stopped(), kSoundBoundMs);
        QVERIFY(player.reachedEnd());
    }

    void fileThatCannotPlayEndsStopped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a sound") << QByteArray("RIFF, but nothing after it");
    }

    void fileThatCannotPlayEndsStopped()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("broken.wav"));
        if (!bytes.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        platform::MediaSoundPlayer player;
        player.play(file);
        QTRY_VERIFY_WITH_TIMEOUT(player.stopped(), kSoundBoundMs);
        QVERIFY(!player.reachedEnd());
    }

    void playerWithoutBackendIsSilent()
    {
        platform::MediaSoundPlayer player{false};
        player.play(Shipped("Music/defult.wav"));
        QVERIFY(player.stopped());
        player.close();
        QVERIFY(player.stopped());
    }
};

QTEST_MAIN(MediaSoundPlayerTest)
#include "MediaSoundPlayerTest.moc"
