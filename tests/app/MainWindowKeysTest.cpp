// The main window by the keyboard alone: Tab leaves every grid without
// walking its cells or showing the columns the program keeps for itself,
// Enter opens the chosen task, Delete asks before it deletes, Ctrl+N adds a
// task of the page's kind, F5 reads the tasks again. And as a screen reader
// reads it: every control has a name.

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "MainWindowRig.h"
#include "app/QuickEntryBox.h"
#include "app/TaskListModel.h"
#include "support/MessageRecorder.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// The pages in tab order after "首页" and the names of their grids.
struct PageGrid {
    int page;
    const char *grid;
};
constexpr PageGrid kGrids[] = {
    {0, "MainStringGrid"}, {1, "TodayStringGrid"}, {2, "ClockStringGrid"},
    {3, "TimeStringGrid"}, {4, "ExeStringGrid"},   {5, "OffStringGrid"},
};

// The window shown and active, as the keyboard needs it.
void showActive(MainWindow &form)
{
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

// The grid of a page, which is made when the page is first opened.
QTableView *openGrid(MainWindow &form, const PageGrid &where)
{
    Pages(form)->setCurrentIndex(where.page);
    auto *grid = PartOf<QTableView>(form, where.grid);
    grid->setFocus(Qt::TabFocusReason);
    return grid;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

QStringList rowTitles(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

}  // namespace

class MainWindowKeysTest final : public QObject {
    Q_OBJECT

private slots:
    void tabLeavesEveryGridAndTheHiddenColumnsStayHidden();
    void enterOpensTheChosenTask();
    void enterOnTheUpcomingGridOpensItsTask();
    void deleteAsksFirst();
    void ctrlNAddsATaskOfThePagesKind_data();
    void ctrlNAddsATaskOfThePagesKind();
    void f5ReadsTheTasksAgain();
    void everyControlHasAName();
};

// The arrows and End go along the row only as far as the last column shown;
// the grid never scrolls sideways to the ids, repeat codes, memos and paths.
void MainWindowKeysTest::tabLeavesEveryGridAndTheHiddenColumnsStayHidden()
{
    MainWindowRig rig;
    rig.makeDatabase();
    for (const char *kind : {"日程", "闹钟", "程序", "关机", "计时"}) {
        rig.addTask(kind, "甲", "3");
        rig.addTask(kind, "乙", "3");
    }
    MainWindow &form = rig.start();
    showActive(form);
    for (const PageGrid &where : kGrids) {
        QTableView *grid = openGrid(form, where);
        QTRY_VERIFY2(grid->hasFocus(), where.grid);
        press(Qt::Key_Down);
        for (int step = 0; step < 12; ++step)
            press(Qt::Key_Right);
        press(Qt::Key_End);
        QVERIFY2(grid->currentIndex().isValid(), where.grid);
        QVERIFY2(!grid->isColumnHidden(grid->currentIndex().column()), where.grid);
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            // What is shown has a header and lies inside the grid.
            QVERIFY2(!grid->model()->headerData(column, Qt::Horizontal).toString().isEmpty(), where.grid);
            QVERIFY2(grid->columnViewportPosition(column) + grid->columnWidth(column) <= grid->viewport()->width() + 1,
                     where.grid);
        }

        press(Qt::Key_Tab);
        QVERIFY2(!grid->hasFocus(), where.grid);
        press(Qt::Key_Backtab);
        QVERIFY2(grid->hasFocus(), where.grid);
    }
    // The upcoming grid shows the title and the due text only.
    QTableView *upcoming = UpcomingView(form);
    for (int column = 0; column < upcoming->model()->columnCount(); ++column)
        QCOMPARE(upcoming->isColumnHidden(column), column > 1);
}

void MainWindowKeysTest::enterOpensTheChosenTask()
{
    MainWindowRig rig;
    rig.makeDatabase();
    rig.addTask("闹钟", "旧的");
    rig.addTask("闹钟", "新的");
    MainWindow &form = rig.start();
    showActive(form);
    QTableView *grid = openGrid(form, kGrids[2]);
    QTRY_VERIFY(grid->hasFocus());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(captionOfModal([] { press(Qt::Key_Return); }), u"修改闹钟任务"_s);
    QCOMPARE(rig.editor(1).titleEdit->text(), u"旧的"_s);
    // The keypad's Enter too.
    showActive(form);
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    press(Qt::Key_Up);
    QCOMPARE(captionOfModal([] { press(Qt::Key_Enter, Qt::KeypadModifier); }), u"修改闹钟任务"_s);
    QCOMPARE(rig.editor(1).titleEdit->text(), u"新的"_s);
}

void MainWindowKeysTest::enterOnTheUpcomingGridOpensItsTask()
{
    MainWindowRig rig;
    rig.makeDatabase();
    const std::int64_t shutdown = rig.addTask("关机", "下班", "3");
    MainWindow &form = rig.start();
    showActive(form);
    QTableView *grid = openGrid(form, kGrids[0]);
    QTRY_VERIFY(grid->hasFocus());
    // No row is chosen at first: Enter does nothing.
    QCOMPARE(captionOfModal([] { press(Qt::Key_Return); }), QString());
    press(Qt::Key_Down);
    QCOMPARE(grid->currentIndex().data().toString(), u"[关机]下班"_s);
    QCOMPARE(captionOfModal([] { press(Qt::Key_Return); }), u"修改关机任务"_s);
    QCOMPARE(rig.editor(3).changingTask(), std::optional<std::int64_t>(shutdown));
}

void MainWindowKeysTest::deleteAsksFirst()
{
    MessageRecorder messages;
    MainWindowRig rig;
    rig.makeDatabase();
    const std::int64_t older = rig.addTask("日程", "早会");
    const std::int64_t newer = rig.addTask("日程", "开会");
    MainWindow &form = rig.start();
    showActive(form);

    // On "首页" the key has no list to act on.
    openGrid(form, kGrids[0]);
    press(Qt::Key_Delete);
    QVERIFY(messages.texts().isEmpty());

    QTableView *grid = openGrid(form, kGrids[1]);
    QTRY_VERIFY(grid->hasFocus());
    press(Qt::Key_Delete);
    QCOMPARE(messages.texts(), QStringList{u"确定删除“开会”？"_s});
    QVERIFY(rig.database->ReadTask(newer));
    QCOMPARE(rig.engine->upcomingCount(), 2);

    messages.answerYes(true);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Delete);
    QCOMPARE(messages.last(), u"确定删除“早会”？"_s);
    QVERIFY(!rig.database->ReadTask(older));
    QVERIFY(rig.database->ReadTask(newer));
    QCOMPARE(rowTitles(*grid->model()), QStringList{u"开会"_s});
    QCOMPARE(rig.engine->upcomingCount(), 1);

    // In the quick-entry line the key edits the line.
    messages.clear();
    QLineEdit *line = form.quickEntry().line;
    line->setFocus();
    line->setText(u"abc"_s);
    line->setCursorPosition(0);
    press(Qt::Key_Delete);
    QCOMPARE(line->text(), u"bc"_s);
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(rig.database->ReadTask(newer));

    // From the page's buttons as well, wherever the focus is on the page.
    PartOf<QWidget>(form, "TodayaddButton")->setFocus();
    press(Qt::Key_Delete);
    QVERIFY(!rig.database->ReadTask(newer));
    messages.clear();
    press(Qt::Key_Delete);
    QVERIFY(messages.texts().isEmpty());
}

void MainWindowKeysTest::ctrlNAddsATaskOfThePagesKind_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::newRow("首页: a schedule") << 0 << "新建日程任务";
    QTest::newRow("今日日程") << 1 << "新建日程任务";
    QTest::newRow("闹钟任务") << 2 << "新建闹钟任务";
    QTest::newRow("倒计时器") << 3 << "新建倒计时任务";
    QTest::newRow("执行程序") << 4 << "新建执行程序";
    QTest::newRow("定时关机") << 5 << "新建关机任务";
}

void MainWindowKeysTest::ctrlNAddsATaskOfThePagesKind()
{
    QFETCH(int, page);
    QFETCH(QString, caption);
    MainWindowRig rig;
    rig.makeDatabase();
    MainWindow &form = rig.start();
    showActive(form);
    QTableView *grid = openGrid(form, kGrids[page]);
    QTRY_VERIFY(grid->hasFocus());
    QCOMPARE(captionOfModal([] { press(Qt::Key_N, Qt::ControlModifier); }), caption);
}

// Another program's writes show at the next scan; F5 shows them at once.
void MainWindowKeysTest::f5ReadsTheTasksAgain()
{
    MainWindowRig rig;
    rig.makeDatabase();
    rig.addTask("闹钟", "起床");
    MainWindow &form = rig.start();
    showActive(form);
    QTableView *grid = openGrid(form, kGrids[2]);
    QTRY_VERIFY(grid->hasFocus());
    rig.addTask("闹钟", "午睡");
    QCOMPARE(form.kindList(1).rowCount(), 1);
    press(Qt::Key_F5);
    QCOMPARE(rowTitles(form.kindList(1)), QStringList({u"午睡"_s, u"起床"_s}));
    QCOMPARE(rig.engine->upcomingCount(), 2);
}

// A table of the controls a screen reader reaches on each page, with the name
// it says; no control that takes the focus is left without one.
void MainWindowKeysTest::everyControlHasAName()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    form.show();
    const std::pair<const char *, const char *> names[] = {
        {"MainStringGrid", "近期任务"},   {"TodayStringGrid", "今日日程列表"}, {"ClockStringGrid", "闹钟任务列表"},
        {"TimeStringGrid", "倒计时器列表"}, {"ExeStringGrid", "执行程序列表"},   {"OffStringGrid", "定时关机列表"},
        {"sComboBox2", "有效任务"},       {"sComboBox1", "有效任务"},          {"TodayaddButton", "新建"},
        {"ClockeditButton", "修改"},      {"OffdelButton", "删除"},            {"OpenButton", "桌面悬浮"},
        {"ClockButton", "闹钟任务"},          {"MainButton", "主菜单"},            {"quickEntryLine", "快速添加"},
    };
    for (int page = 0; page < Pages(form)->count() - 1; ++page)
        Pages(form)->setCurrentIndex(page);
    for (const auto &[objectName, name] : names) {
        auto *widget = PartOf<QWidget>(form, objectName);
        QVERIFY2(widget != nullptr, objectName);
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), QString::fromUtf8(name));
    }
    // A combo box is named by its current item (as Qt does on Linux); its
    // description says what it chooses.
    QCOMPARE(QAccessible::queryAccessibleInterface(PartOf<QWidget>(form, "sComboBox2"))->text(QAccessible::Description),
             u"显示的任务：有效任务或过期任务"_s);
    for (QWidget *widget : form.findChildren<QWidget *>()) {
        // The pages hand their focus to their tab bar.
        if (widget->focusPolicy() == Qt::NoFocus || widget->window() != &form || widget->focusProxy() != nullptr
            || qobject_cast<QAbstractScrollArea *>(widget->parentWidget()))
            continue;
        QVERIFY2(!QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty(),
                 widget->metaObject()->className());
    }
}

QTEST_MAIN(MainWindowKeysTest)
#include "MainWindowKeysTest.moc"
