// Qt's standard dialogs and buttons speak Chinese whatever the system's language.

#include <QtTest>

#include "platform/StandardTranslations.h"

class StandardTranslationsTest final : public QObject {
    Q_OBJECT

private slots:
    void standardTextsAreChinese()
    {
        QVERIFY(platform::LoadStandardTranslations(*QCoreApplication::instance()));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Files of type:"), QStringLiteral("文件类型："));
    }
};

int main(int argc, char **argv)
{
    // An English system: the Chinese texts come all the same.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);
    StandardTranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "StandardTranslationsTest.moc"
