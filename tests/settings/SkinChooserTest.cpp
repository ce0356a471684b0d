// The dialog "个性皮肤": its seven choices, the stored skin checked at each
// showing, "确定" restyling at once and storing, "关闭" changing nothing, and
// previews drawn from the skins themselves.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "SkinFolder.h"
#include "config/ConfigFiles.h"
#include "settings/SkinChooser.h"
#include "settings/SkinEngine.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// The caption of the checked choice, or "" when none is checked.
QString checkedCaption(const SkinChooser &chooser)
{
    // Returns the caption of the first checked button found in skinButtons() order.
    for (const QRadioButton *button : chooser.skinButtons()) {
        if (button->isChecked())
            return button->text();
    }
    // An empty QString, which is what the "empty: none" and "other case: none" rows expect.
    return {};
}

// qFatal ends the whole run when no caption matches, so a mistyped caption stops everything rather
// than failing a single compare.
QRadioButton *choice(const SkinChooser &chooser, const QString &caption)
{
    for (QRadioButton *button : chooser.skinButtons()) {
        if (button->text() == caption)
            return button;
    }
    qFatal("no choice %s", qPrintable(caption));
}

}  // namespace

class SkinChooserTest final : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: a fresh folder with the shipped skins copied in, so each test reads
    // and writes its own Config/MainConfig.ini and starts from the standard look.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        CopyShippedSkins(*m_folder);
        m_config = std::make_unique<ConfigFiles>(m_folder->path());
        m_engine = std::make_unique<SkinEngine>(m_folder->path());
        qApp->setStyleSheet(SkinEngine::StandardLook());
    }

    // Clears the application's sheet so the next test does not inherit it, and destroys the engine
    // and config before the folder they were built on.
    void cleanup()
    {
        qApp->setStyleSheet({});
        m_engine.reset();
        m_config.reset();
        m_folder.reset();
    }

    void hasTheSevenChoicesAndTheTwoButtons()
    {
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        QCOMPARE(chooser.objectName(), u"StylesetForm"_s);
        QCOMPARE(chooser.windowTitle(), u"个性皮肤"_s);
        QStringList choices;
        for (const QRadioButton *button : chooser.skinButtons())
            choices << button->objectName() + u' ' + button->text();
        QCOMPARE(choices, (QStringList{u"sRadioButton1 天空"_s, u"sRadioButton2 北京"_s, u"sRadioButton3 海水"_s,
                                       u"sRadioButton4 Vista"_s, u"sRadioButton5 丝带"_s, u"sRadioButton6 黑亮"_s,
                                       u"sRadioButton7 系统默认风格"_s}));
        QCOMPARE(chooser.okButton->objectName() + u' ' + chooser.okButton->text(), u"Button1 确定"_s);
        QCOMPARE(chooser.closeButton->objectName() + u' ' + chooser.closeButton->text(), u"Button2 关闭"_s);
        // Six previews are checked, Image1 to Image6, each 173 by 81.
        for (int index = 0; index < 6; ++index) {
            QCOMPARE(chooser.previews()[index]->objectName(), u"Image%1"_s.arg(index + 1));
            QCOMPARE(chooser.previews()[index]->size(), QSize(173, 81));
        }
    }

    // An empty file column means no file is written at all, and then 北京 is checked. Section and
    // key names are read regardless of case ("system", "style"), but the value is not:
    // "underwater" checks nothing.
    void showingChecksTheStoredSkin_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("checked");
        QTest::newRow("no Style: beijing") << QString() << u"北京"_s;
        QTest::newRow("UnderWater") << u"[System]\r\nStyle=UnderWater\r\n"_s << u"海水"_s;
        QTest::newRow("WMP11") << u"[system]\r\nstyle=WMP11\r\n"_s << u"黑亮"_s;
        QTest::newRow("empty: none") << u"[System]\r\nStyle=\r\n"_s << QString();
        QTest::newRow("other case: none") << u"[System]\r\nStyle=underwater\r\n"_s << QString();
    }

    void showingChecksTheStoredSkin()
    {
        QFETCH(QString, file);
        QFETCH(QString, checked);
        // Written before the chooser is built, so the value is in place for the first showing.
        if (!file.isEmpty())
            m_folder->writeFile("Config/MainConfig.ini", file.toStdString());
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        QCOMPARE(checkedCaption(chooser), checked);
    }

    // A stored name that matches no button, such as an empty one, leaves the previous check in
    // place when shown again; a matching name such as Vista replaces it. The file is changed while
    // the dialog is hidden, and each show reads it afresh.
    void aNameNoButtonHasKeepsTheLastChoice()
    {
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        choice(chooser, u"系统默认风格"_s)->setChecked(true);
        chooser.hide();
        m_folder->writeFile("Config/MainConfig.ini", "[System]\r\nStyle=\r\n");
        chooser.show();
        QCOMPARE(checkedCaption(chooser), u"系统默认风格"_s);
        m_folder->writeFile("Config/MainConfig.ini", "[System]\r\nStyle=Vista\r\n");
        chooser.hide();
        chooser.show();
        QCOMPARE(checkedCaption(chooser), u"Vista"_s);
    }

    void aClickOnAPreviewChoosesItsSkin()
    {
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        // The fourth preview belongs to the fourth choice, Vista.
        QTest::mouseClick(chooser.previews()[3], Qt::LeftButton);
        QCOMPARE(checkedCaption(chooser), u"Vista"_s);
    }

    void okRestylesAtOnceAndStores()
    {
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        choice(chooser, u"海水"_s)->setChecked(true);
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(qApp->styleSheet(), m_engine->styleSheet("UnderWater"));
        // The application's sheet is exactly the engine's sheet for UnderWater, and that text
        // includes "海水 (UnderWater)".
        QVERIFY(qApp->styleSheet().contains(u"海水 (UnderWater)"_s));
        // The file is rewritten in full with CRLF line ends.
        QCOMPARE(m_folder->readFile("Config/MainConfig.ini"), "[System]\r\nStyle=UnderWater\r\n");
    }

    // Starts from WMP11 applied and calls onOk directly rather than clicking; the standard look is
    // stored as an empty Style=.
    void theStandardLookStoresAnEmptyName()
    {
        m_engine->apply("WMP11");
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        choice(chooser, u"系统默认风格"_s)->setChecked(true);
        chooser.onOk();
        QCOMPARE(qApp->styleSheet(), SkinEngine::StandardLook());
        QCOMPARE(m_folder->readFile("Config/MainConfig.ini"), "[System]\r\nStyle=\r\n");
        // After a restart the dialog has no choice checked.
        SkinChooser restarted(*m_config, *m_engine, nullptr);
        restarted.show();
        QCOMPARE(checkedCaption(restarted), QString());
    }

    void closeChangesNeitherTheLookNorTheFile()
    {
        // The file and the engine both start on "air", so a change made by closing would show in
        // either one.
        m_folder->writeFile("Config/MainConfig.ini", "[System]\r\nStyle=air\r\n");
        m_engine->apply("air");
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        choice(chooser, u"丝带"_s)->setChecked(true);
        QTest::mouseClick(chooser.closeButton, Qt::LeftButton);
        QVERIFY(!chooser.isVisible());
        QCOMPARE(qApp->styleSheet(), m_engine->styleSheet("air"));
        QCOMPARE(m_folder->readFile("Config/MainConfig.ini"), "[System]\r\nStyle=air\r\n");
    }

    void anUnwritableSettingsFileIsReportedAndTheLookKept()
    {
        m_engine->apply("air");
        // A file where the folder Config belongs: the settings cannot be written.
        std::filesystem::remove_all(*m_folder / "Config");
        m_folder->writeFile("Config", "not a folder");
        MessageRecorder messages;
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        choice(chooser, u"天空"_s)->setChecked(true);
        chooser.onOk();
        // Exactly one message is shown, and it names the settings file.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY(messages.last().contains(u"MainConfig.ini"_s));
        // When storing fails, the dialog stays open and the look stays on "air".
        QVERIFY(chooser.isVisible());
        QCOMPARE(qApp->styleSheet(), m_engine->styleSheet("air"));
    }

    // Each preview is drawn from its skin: six different pictures, and a
    // skin changed on disk shows in the preview of the next run.
    void previewsAreDrawnFromTheSkins()
    {
        SkinChooser chooser(*m_config, *m_engine, nullptr);
        chooser.show();
        QList<QImage> pictures;
        for (const QLabel *preview : chooser.previews()) {
            const QImage picture = preview->pixmap().toImage();
            QCOMPARE(picture.size(), QSize(173, 81));
            // No two previews may be the same picture.
            QVERIFY(!pictures.contains(picture));
            pictures << picture;
        }
        // The first preview is drawn from Skin/air.qss; a chooser built after this rewrite must
        // draw it from the new file.
        m_folder->writeFile("Skin/air.qss", "QDialog { background: #ff00ff; }");
        SkinChooser again(*m_config, *m_engine, nullptr);
        again.show();
        const QImage magenta = again.previews()[0]->pixmap().toImage();
        // The sample dialog shows at the left edge, beside its pages.
        QCOMPARE(magenta.pixelColor(1, magenta.height() / 2), QColor(u"#ff00ff"_s));
    }

private:
    // Held through unique_ptr so init and cleanup can rebuild all three for each test.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<ConfigFiles> m_config;
    std::unique_ptr<SkinEngine> m_engine;
};

QTEST_MAIN(SkinChooserTest)
#include "SkinChooserTest.moc"
