// The main window's ties to the maker's site: the links "登录" and "注册", the
// page "名站导航" that acts as a link, "使用帮助", "检查更新", "意见反馈" and "关于我们".

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

#include "MainWindowRig.h"
#include "support/OpenedAddresses.h"
#include "web/LinkLabel.h"
#include "web/SiteAddresses.h"

using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// Looks up a menu action by object name and stops the whole test run with qFatal if none exists,
// so a renamed item fails at once instead of being dereferenced as null.
QAction *menuItem(const MainWindow &form, const QString &name)
{
    auto *item = form.findChild<QAction *>(name);
    if (item == nullptr)
        qFatal("no menu item %s", qPrintable(name));
    return item;
}

}  // namespace

class MainWindowLinksTest final : public QObject {
    Q_OBJECT

private slots:
    void linksOpenTheHomePage()
    {
        MainWindowRig rig;
        MainWindow &form = rig.start();
        form.show();
        OpenedAddresses desktop;
        for (const QString &name : {u"loginLabel"_s, u"sWebLabel1"_s})
            QTest::mouseClick(form.findChild<LinkLabel *>(name), Qt::LeftButton);
        // Two label clicks plus these two menu items make four opens, so the comparison below
        // expects exactly four addresses, each the home page.
        for (const QString &name : {u"N2"_s, u"N3"_s})
            menuItem(form, name)->trigger();
        QCOMPARE(desktop.addresses, QStringList(4, SiteAddresses::home()));
    }

    void navigationPageOpensToolsAndReturnsToTheFirstPage()
    {
        MainWindowRig rig;
        MainWindow &form = rig.start();
        form.show();
        OpenedAddresses desktop;
        // Switching to another page must open nothing; only the sheet named sTabSheet7 acts as a
        // link.
        Pages(form)->setCurrentIndex(2);
        QVERIFY(desktop.addresses.isEmpty());
        Pages(form)->setCurrentWidget(Pages(form)->findChild<QWidget *>(u"sTabSheet7"_s));
        QCOMPARE(desktop.addresses, QStringList({SiteAddresses::tools()}));
        // Opening the tools address arms the return timer; QTRY_COMPARE polls until it flips back
        // to page 0, after which the timer must be stopped.
        QVERIFY(ReturnTimer(form)->isActive());
        QTRY_COMPARE(Pages(form)->currentIndex(), 0);
        QVERIFY(!ReturnTimer(form)->isActive());
    }

    void checkForUpdateStartsTheCheckFromBothMenus()
    {
        MainWindowRig rig;
        MainWindow &form = rig.start();
        menuItem(form, u"N4"_s)->trigger();
        menuItem(form, u"N5"_s)->trigger();
        // Each menu starts exactly one check, so two triggers give a count of 2.
        QCOMPARE(rig.updateChecks, 2);
    }

    void feedbackAndAboutOpenTheirDialogs()
    {
        MainWindowRig rig;
        MainWindow &form = rig.start();
        // Each dialog is reachable from two menu items, so both must produce the same caption.
        for (const auto &[item, caption] : {std::pair{u"N6"_s, u"咨询反馈"_s}, {u"MenuItem4"_s, u"咨询反馈"_s},
                                            {u"N7"_s, u"关于我们"_s}, {u"MenuItem5"_s, u"关于我们"_s}})
            QCOMPARE(captionOfModal([&form, item] { menuItem(form, item)->trigger(); }), caption);
    }
};

// The moc include is required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(MainWindowLinksTest)
#include "MainWindowLinksTest.moc"
