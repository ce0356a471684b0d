// The skin engine on the main window and the editors: every shipped skin is
// read without a style-sheet warning and changes the look; a missing skin
// leaves the standard look and says nothing.

#include <QApplication>
#include <QMenu>
#include <QtTest>

#include "SkinFolder.h"
#include "app/MainWindowRig.h"
#include "settings/SkinEngine.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// Cleared in init, so each data row checks only the messages it produced.
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;

// Records each Qt message, then hands it on to the handler that was installed before, so the
// output still appears.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages << message;
    g_previousHandler(type, context, message);
}

// Polishes and draws `form` and the editors with the application's sheet, as
// showing them would; the main window's picture.
QImage drawWindows(MainWindowRig &rig)
{
    // Grabs the editors of kinds 0 to 4 so each is polished with the current sheet, and any parse
    // warning is raised here.
    for (int kindNumber = 0; kindNumber < 5; ++kindNumber)
        rig.editor(kindNumber).grab();
    // Polished before the grab so the menu takes the sheet's rules before it is drawn.
    MainMenu(*rig.form)->ensurePolished();
    MainMenu(*rig.form)->grab();
    return rig.form->grab().toImage();
}

}  // namespace

class SkinEngineTest final : public QObject {
    Q_OBJECT

private slots:
    // Installed once for the whole class; cleanupTestCase puts the previous handler back.
    void initTestCase() { g_previousHandler = qInstallMessageHandler(recordMessage); }
    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }
    void init() { g_messages.clear(); }
    // Clears the application sheet so the next row starts from the default look.
    void cleanup() { qApp->setStyleSheet({}); }

    void everySkinIsReadWithoutWarningsAndChangesTheLook_data()
    {
        QTest::addColumn<QString>("name");
        // One row per shipped skin name.
        for (const char *name : kSkinNames)
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everySkinIsReadWithoutWarningsAndChangesTheLook()
    {
        QFETCH(QString, name);
        MainWindowRig rig;
        // Skins are copied before start so the rig's folder holds every file the engine looks for.
        CopyShippedSkins(rig.folder);
        rig.start();
        const SkinEngine engine(rig.folder.path());
        // The empty name yields the standard look, which the second test checks; this picture is
        // the baseline.
        engine.apply("");
        const QImage standard = drawWindows(rig);

        engine.apply(name.toStdString());
        // A skin adds text to the standard look, so a longer sheet shows the file was read.
        QVERIFY(qApp->styleSheet().size() > SkinEngine::StandardLook().size());
        const QImage skinned = drawWindows(rig);
        // The joined messages are the failure text, so a failing row shows the warning itself.
        QVERIFY2(g_messages.filter(u"Could not parse"_s).isEmpty(), qPrintable(g_messages.join(u'\n')));
        // Any message naming a style sheet, in any case, fails the row, not only parse errors.
        QVERIFY2(g_messages.filter(u"stylesheet"_s, Qt::CaseInsensitive).isEmpty(), qPrintable(g_messages.join(u'\n')));
        // The skin must change at least one pixel of the main window's picture.
        QVERIFY(skinned != standard);
    }

    void aMissingOrStrayNameGivesTheStandardLookSilently_data()
    {
        QTest::addColumn<QString>("name");
        // Only air.qss exists in this folder, so beijing has no file.
        QTest::newRow("no file") << u"beijing"_s;
        // Differs from air.qss only by case, so the lookup must match case exactly.
        QTest::newRow("other case") << u"Air"_s;
        // A relative path that would reach Config/MainConfig.qss outside the Skin folder.
        QTest::newRow("a path") << u"../Config/MainConfig"_s;
        QTest::newRow("empty") << QString();
    }

    void aMissingOrStrayNameGivesTheStandardLookSilently()
    {
        QFETCH(QString, name);
        TempProgramFolder folder;
        // Both files hold a valid rule, so reading either would change the sheet and fail the
        // compare.
        folder.writeFile("Skin/air.qss", "QDialog { background: red; }");
        folder.writeFile("Config/MainConfig.qss", "QDialog { background: red; }");
        const SkinEngine engine(folder.path());
        engine.apply(name.toStdString());
        QCOMPARE(qApp->styleSheet(), SkinEngine::StandardLook());
        // Falling back to the standard look must produce no message.
        QVERIFY(g_messages.isEmpty());
    }
};

QTEST_MAIN(SkinEngineTest)
#include "SkinEngineTest.moc"
