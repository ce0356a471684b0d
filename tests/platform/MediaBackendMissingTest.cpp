// A desktop without the GStreamer plugins: Qt Multimedia would crash while
// making a player there, so the player must notice and stay silent. The
// process is started with GStreamer looking for plugins in an empty folder.

#include <QtTest>

#include "platform/MediaSoundPlayer.h"

class MediaBackendMissingTest final : public QObject {
    Q_OBJECT

private slots:
    void playerStaysSilentWithoutPlugins()
    {
        QVERIFY(!platform::MediaSoundPlayer::BackendAvailable());
        platform::MediaSoundPlayer player;
        player.play(QStringLiteral(TOCKLY_RESOURCES "/Music/defult.wav"));
        QVERIFY(player.stopped());
        player.close();
    }
};

int main(int argc, char **argv)
{
    // Set before GStreamer starts; its own registry file keeps the user's cache untouched.
    QTemporaryDir noPlugins;
    const QByteArray folder = QFile::encodeName(noPlugins.path());
    qputenv("GST_PLUGIN_SYSTEM_PATH_1_0", folder);
    qputenv("GST_PLUGIN_PATH_1_0", folder);
    qputenv("GST_REGISTRY_1_0", folder + "/registry.bin");
    qunsetenv("QT_MEDIA_BACKEND");
    QGuiApplication app(argc, argv);
    MediaBackendMissingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MediaBackendMissingTest.moc"
