/*
 * Checks that the shown main form has its title, a size fixed at 640 by 388, and no maximise
 * button.
 */
#include <QtTest>

#include "app/TMainForm.h"

class TMainFormTest final : public QObject {
    Q_OBJECT

private slots:
    void hasTheFixedClientSizeAndTitle()
    {
        TMainForm form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Tockly2011"));
        QCOMPARE(form.size(), QSize(640, 388));
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    }
};

QTEST_MAIN(TMainFormTest)
#include "TMainFormTest.moc"
