// Modules come from the program folder only (the tests' folder holds links to
// the built ones); a missing one is named in the warning, never looked for
// elsewhere.

#include <QRegularExpression>
#include <QtTest>

#include "platform/ProgramModule.h"

using namespace Qt::StringLiterals;

class ProgramModuleTest final : public QObject {
    Q_OBJECT

private slots:
    void moduleBesideTheProgramLoads()
    {
        QLibrary *module = platform::LoadProgramModule("tockly_media.so");
        QVERIFY(module != nullptr);
        QCOMPARE(QFileInfo(module->fileName()).absolutePath(), QCoreApplication::applicationDirPath());
        QVERIFY(platform::ModuleEntry<void (*)()>(*module, "tockly_media_available") != nullptr);
    }

    void missingModuleIsNamedAndNotLookedForElsewhere()
    {
        // The built module exists, but under another name than the one asked for.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"the module tockly_absent\\.so is missing from the program folder "_s
                                                + QRegularExpression::escape(QCoreApplication::applicationDirPath())));
        QVERIFY(platform::LoadProgramModule("tockly_absent.so") == nullptr);
    }
};

QTEST_MAIN(ProgramModuleTest)
#include "ProgramModuleTest.moc"
