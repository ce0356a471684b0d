// The main window: its layout, what initialise reads and opens, and the task
// lists with their buttons, driven through the real controls and editors.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QDialog>
#include <QFileDialog>
#include <QMap>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "MainWindowRig.h"
#include "app/VersionText.h"
#include "app/TaskListModel.h"
#include "platform/ProgramFont.h"
#include "platform/SecondTimer.h"
#include "support/MessageRecorder.h"
#include "support/OpenedAddresses.h"
#include "notify/ReminderPopup.h"
#include "notify/ShutdownWarning.h"
#include "web/SiteAddresses.h"
#include "web/WebPanelPlaces.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

// Collects the display text of one column, row by row from the top, so a test can compare a list's
// order in one comparison; an empty model gives an empty list.
QStringList rowTexts(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// Collects every horizontal header's display text, empty ones included, so hidden columns with
// blank headers still count toward the expected list.
QStringList headerTexts(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return texts;
}

// The control `name`, looked for on the pages first (an editor may have a
// control of the same name). A kind page's controls are made when the page is
// first opened: the five kind pages, which follow "首页", are opened in turn,
// as a user would, until it is there.
template <typename Widget>
Widget *child(MainWindow &form, const char *name)
{
    // The lambda searches only inside the tab widget. The loop tests before it switches, so pages
    // 1 to 5 are made current one after another until the control appears. For a control on page
    // 3: none found, page 1; none, page 2; none, page 3; found. That page then stays current and
    // is not switched back.
    const QString wanted = QString::fromUtf8(name);
    const auto onPages = [&form, &wanted] { return Pages(form)->findChild<Widget *>(wanted); };
    const int shown = Pages(form)->currentIndex();
    for (int page = 1; onPages() == nullptr && page <= 5; ++page)
        Pages(form)->setCurrentIndex(page);
    if (auto *found = onPages())
        return found;
    // Not on any page: the page shown before is restored and the whole window is searched, editors
    // and menus included.
    Pages(form)->setCurrentIndex(shown);
    if (auto *found = form.findChild<Widget *>(wanted))
        return found;
    // qFatal ends the whole test run, so a misspelt name stops the run here rather than failing a
    // later check on a null pointer.
    qFatal("no control %s", name);
}

// Brings the page that holds `control` to the front, as a user would.
void showPageOf(MainWindow &form, QWidget *control)
{
    // Walks from the control up through its parents and makes current any ancestor that is a page,
    // so the control is shown before a test clicks it or reads its row rectangles. A control on no
    // page leaves the pages as they are.
    for (QWidget *page = control; page != nullptr; page = page->parentWidget())
        if (Pages(form)->indexOf(page) >= 0)
            Pages(form)->setCurrentWidget(page);
}

}  // namespace

// Every slot builds its own rig, and with it a fresh temporary folder and application, so no test
// sees another's tasks, settings or windows.
class MainWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void hasTheFixedClientSizeAndTitle();
    void controlsLieInsideTheirParentsWithoutOverlapping();
    void webPanelHostsExistInTheRealWindows();
    void hasTheSevenPagesWithButtonTabs();
    void descriptionLinesFitTheirPanels();
    void kindGridsHaveTheirColumns();
    void menuItemsReachTheirActions();
    void mainMenuOpensBelowLeftOfThePointer();
    void readsDefaultsWithoutSettingsFiles();
    void readsTheSwitchesOfTheSettingsFile();
    void versionTextFromTheVersionRecord();
    void startsSilentlyWithoutAUsableDatabase_data();
    void startsSilentlyWithoutAUsableDatabase();
    void fillsTheListsFromTheDatabase();
    void showsNoSelectionAtStart();
    void kindPageControlsAreMadeWhenThePageIsFirstOpened();
    void expiredChoiceListsExpiredTasksAndDisablesNew();
    void changeAndDeleteFollowTheList();
    void deleteRemovesTheCurrentTaskWithoutAQuestion();
    void deleteTakesTheChosenRow();
    void changeOpensTheEditorOnTheCurrentTask_data();
    void changeOpensTheEditorOnTheCurrentTask();
    void changeWithAFieldThatDoesNotConvertShowsNoEditor_data();
    void changeWithAFieldThatDoesNotConvertShowsNoEditor();
    void newButtonsOpenTheEditorForANewTask_data();
    void newButtonsOpenTheEditorForANewTask();
    void timersRunAsTheyShould();
};

void MainWindowTest::hasTheFixedClientSizeAndTitle()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    form.show();
    QCOMPARE(form.windowTitle(), QStringLiteral("Tockly2011"));
    QCOMPARE(form.size(), QSize(640, 440));
    // Equal minimum and maximum sizes keep the window at one size; the user cannot resize it.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

// The window's own controls, on every page: each lies inside its parent and
// none covers a sibling. (Qt's own parts, named "qt_...", and the insides of
// composite controls are theirs to arrange.)
void MainWindowTest::controlsLieInsideTheirParentsWithoutOverlapping()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    form.show();
    // Every kind page makes its controls when first opened.
    for (int page = 0; page < Pages(form)->count() - 1; ++page)
        Pages(form)->setCurrentIndex(page);
    // A control counts when it is named, is not a window or one of Qt's own parts, and sits
    // directly on the window, on a page, or in an "sPanel…" or "sTabSheet…" container. Children of
    // any other widget are left out, so the insides of composite controls are never compared.
    const auto ownControl = [&form](const QWidget *widget) {
        const QWidget *parent = widget->parentWidget();
        return !widget->isWindow() && !widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"_s)
            && parent != nullptr && (parent == &form || Pages(form)->indexOf(const_cast<QWidget *>(parent)) >= 0
                                     || parent->objectName().startsWith(u"sPanel"_s)
                                     || parent->objectName().startsWith(u"sTabSheet"_s));
    };
    QList<const QWidget *> controls;
    for (const QWidget *widget : form.findChildren<QWidget *>()) {
        // isHidden rather than isVisible: controls on pages not currently shown are not visible,
        // yet they still belong in the check; only those hidden on purpose are left out.
        if (ownControl(widget) && !widget->isHidden())
            controls.append(widget);
    }
    // Guards the filter itself: if it matched almost nothing, the loops below would pass without
    // checking anything.
    QVERIFY(controls.size() > 40);
    for (const QWidget *control : controls) {
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()),
                 qPrintable(control->objectName() + u" sticks out of "_s + control->parentWidget()->objectName()));
        // Only siblings are compared, since controls with different parents have geometries in
        // different coordinates. Each pair is checked from both sides.
        for (const QWidget *other : controls) {
            if (other != control && other->parentWidget() == control->parentWidget())
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(control->objectName() + u" covers "_s + other->objectName()));
        }
    }
}

// Each web panel of the main window, the reminder popup and the shutdown
// warning finds its host in the real window (the panels are placed by name).
void MainWindowTest::webPanelHostsExistInTheRealWindows()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    // Opens the kind pages so the hosts made with them exist before the places are looked up.
    for (int page = 0; page < Pages(form)->count() - 1; ++page)
        Pages(form)->setCurrentIndex(page);
    // A popup made only for this check, with no parent; it goes when the test returns.
    ReminderPopup popup(rig.application->notifyContext(), nullptr);
    // Keyed by the window names the place table uses, so each place finds its real window by the
    // same name.
    const std::map<std::string, QWidget *> windows{{"MainForm", &form}, {"HintForm", &popup},
        {"OffHintForm", rig.shutdownWarning}};
    int found = 0;
    for (const WebPanelPlace &place : kWebPanelPlaces) {
        const auto window = windows.find(place.window);
        if (window == windows.end())
            continue;  // the note's, made by the note
        // Panels are placed by object name, so the window's own name must match the table's
        // exactly.
        QCOMPARE(window->second->objectName(), QString::fromLatin1(place.window));
        QVERIFY2(window->second->findChild<QFrame *>(QString::fromLatin1(place.host)) != nullptr,
                 qPrintable(QString::fromLatin1(place.window) + u" has no host "_s + QString::fromLatin1(place.host)));
        ++found;
    }
    // Exactly eleven places fall in these three windows; a place added to or removed from them
    // changes this count.
    QCOMPARE(found, 11);
}

void MainWindowTest::hasTheSevenPagesWithButtonTabs()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    const QStringList captions{u"首页"_s, u"今日日程"_s, u"闹钟任务"_s, u"倒计时器"_s, u"执行程序"_s, u"定时关机"_s, u"名站导航"_s};
    QCOMPARE(Pages(form)->count(), captions.size());
    for (int page = 0; page < captions.size(); ++page) {
        QCOMPARE(Pages(form)->tabText(page), captions[page]);
        // Object names count from 1 while tab indices count from 0: tab 0 is "sTabSheet1".
        QCOMPARE(Pages(form)->widget(page)->objectName(), QStringLiteral("sTabSheet%1").arg(page + 1));
    }
    // The window opens on the first page.
    QCOMPARE(Pages(form)->currentIndex(), 0);
    // Every page but the navigation link has its description.
    for (int page = 1; page <= 6; ++page) {
        // Names "sTabSheet1Description" to "sTabSheet6Description": the first six pages. The
        // seventh, the navigation page, has none. child opens the kind pages to reach them.
        const auto *description = child<QWidget>(form, qPrintable(QStringLiteral("sTabSheet%1Description").arg(page)));
        QCOMPARE(description->size(), QSize(185, 130));
        QVERIFY(!description->findChildren<QLabel *>().isEmpty());
    }
    // The two lists pair by index: caption 0 belongs to "TodayButton", and so on.
    const QStringList quick{u"日程提醒"_s, u"闹钟任务"_s, u"执行程序"_s, u"定时关机"_s, u"倒计时"_s};
    const QStringList quickNames{u"TodayButton"_s, u"ClockButton"_s, u"ExeButton"_s, u"OffButton"_s, u"TimeButton"_s};
    for (int kind = 0; kind < quick.size(); ++kind)
        QCOMPARE(child<QPushButton>(form, quickNames[kind].toUtf8().constData())->text(), quick[kind]);
    QCOMPARE(child<QLabel>(form, "loginLabel")->text(), QStringLiteral("登录"));
    QCOMPARE(child<QLabel>(form, "sWebLabel1")->text(), QStringLiteral("注册"));
    QCOMPARE(MainMenuButton(form)->text(), QStringLiteral("主菜单"));
}

// Every line of every page's description, in the type it is drawn in, fits
// the text's place, and that place lies inside the panel's border.
void MainWindowTest::descriptionLinesFitTheirPanels()
{
    // In the program's type: its CJK face draws quotes and commas full width.
    struct ProgramFontWhileAlive {
        // The member initialiser runs before the constructor body, so the font in use before is
        // saved before the program's font replaces it.
        const QFont before = QApplication::font();
        ProgramFontWhileAlive() { platform::UseProgramFont(); }
        ~ProgramFontWhileAlive() { QApplication::setFont(before); }
    } programFont;
    MainWindowRig rig;
    MainWindow &form = rig.start();
    form.show();
    for (int page = 1; page <= 6; ++page) {
        const auto *panel = child<QFrame>(form, qPrintable(QStringLiteral("sTabSheet%1Description").arg(page)));
        for (const QLabel *label : panel->findChildren<QLabel *>()) {
            // The label's text area, shifted by the label's position into the panel's coordinates,
            // so it can be compared with the panel's contents rectangle.
            const QRect textPlace = label->contentsRect().translated(label->pos());
            QVERIFY2(panel->contentsRect().contains(textPlace), qPrintable(label->text()));
            const QFontMetrics metrics(label->font());
            const QStringList lines = label->text().split(u'\n');
            // Every line needs the font's full line spacing: three lines at a spacing of 18 pixels
            // need 54 pixels of height.
            QVERIFY2(metrics.lineSpacing() * lines.size() <= textPlace.height(), qPrintable(label->text()));
            // The widest line decides. The message gives the line, its width and the room, so a
            // failure shows how much is missing.
            for (const QString &line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= textPlace.width(),
                         qPrintable(QStringLiteral("%1: %2 > %3").arg(line).arg(metrics.horizontalAdvance(line))
                                        .arg(textPlace.width())));
        }
    }
}

void MainWindowTest::kindGridsHaveTheirColumns()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    // One grid's expectations: its header captions, the widths of the listed columns and its
    // vertical scroll bar policy.
    struct GridCase {
        const char *grid;
        QStringList headers;
        QList<int> widths;
        Qt::ScrollBarPolicy scrollBars;
    };
    const QStringList standard{u"任务名称"_s, u"到期时间"_s, u"时间类型"_s};
    const GridCase cases[] = {
        {"TodayStringGrid", standard, {188, 154, 68}, Qt::ScrollBarAsNeeded},
        {"ClockStringGrid", standard, {188, 154, 68}, Qt::ScrollBarAlwaysOff},
        {"ExeStringGrid", standard, {188, 154, 68}, Qt::ScrollBarAsNeeded},
        {"OffStringGrid", standard, {188, 154, 68}, Qt::ScrollBarAsNeeded},
        // The four columns the countdown timer reads are hidden (no width).
        {"TimeStringGrid", {u"任务名称"_s, u"到期时间"_s, u"时间类型"_s, u"剩余时间"_s, u""_s, u""_s, u""_s, u""_s}, {116, 115, 62, 119, 0, 0, 0, 0},
         Qt::ScrollBarAlwaysOff},
    };
    // child opens each grid's page first, so grids made lazily are found.
    for (const GridCase &expected : cases) {
        const auto *grid = child<QTableView>(form, expected.grid);
        QCOMPARE(headerTexts(*grid->model()), expected.headers);
        // Only the columns listed are measured; a zero width is expected for the countdown grid's
        // hidden columns.
        for (int column = 0; column < expected.widths.size(); ++column)
            QCOMPARE(grid->columnWidth(column), expected.widths[column]);
        QVERIFY(grid->horizontalHeader()->font().bold());
        // Only the first column's header alignment is read.
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignCenter);
        QCOMPARE(grid->verticalScrollBarPolicy(), expected.scrollBars);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    }
    // The upcoming grid: two visible columns, eight more hidden.
    QCOMPARE(UpcomingView(form)->model()->columnCount(), 10);
    QCOMPARE(UpcomingView(form)->columnWidth(0), 240);
    QCOMPARE(UpcomingView(form)->columnWidth(1), 169);
    QVERIFY(UpcomingView(form)->isColumnHidden(9));
    QCOMPARE(UpcomingView(form)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Every item of both menus does what its caption says: a table from caption
// to what happens, run by triggering the real actions. An item wired to the
// wrong handler, a visible item nobody wired, or one missing fails.
void MainWindowTest::menuItemsReachTheirActions()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    // The rig's counter of update checks started; CountingUpdateCheck increments it and never
    // reaches the network.
    const int &checks = rig.updateChecks;
    int syncPages = 0;
    QObject::connect(rig.application.get(), &TocklyApplication::calendarSyncRequested, [&syncPages] { ++syncPages; });
    // Records the addresses the desktop is asked to open. It is cleared before each item so only
    // that item's are seen.
    OpenedAddresses desktop;
    // What an item did: the caption of the modal window it opened, or a word.
    const auto effectOf = [&](QAction *item) {
        // Each counter is read before the trigger, so an effect is a change across that one item.
        const int checksBefore = checks;
        const int syncPagesBefore = syncPages;
        const int endsBefore = rig.eventLoopEnds;
        const bool shownBefore = form.isVisible();
        desktop.addresses.clear();
        // A modal window is closed at once and its caption is the effect. When the trigger opens
        // none, the pending close is dropped together with captionOfModal's local watcher.
        const QString modal = captionOfModal([item] { item->trigger(); });
        if (!modal.isEmpty())
            return modal;
        // The calendar's file dialogs open without waiting.
        for (QFileDialog *files : form.findChildren<QFileDialog *>()) {
            if (files->isVisible()) {
                files->reject();
                return files->windowTitle();
            }
        }
        // The checks run in a fixed order and the first that matches is the answer; an item with
        // none of these effects reads "nothing".
        if (syncPages > syncPagesBefore)
            return u"sync page"_s;
        if (checks > checksBefore)
            return u"check"_s;
        if (rig.eventLoopEnds > endsBefore)
            return u"end"_s;
        if (desktop.addresses == QStringList{SiteAddresses::home()})
            return u"home page"_s;
        // Counts only a window that was hidden before, and hides it again so the next item starts
        // as this one did. start() alone does not show the window.
        if (!shownBefore && form.isVisible()) {
            form.hide();
            return u"window shown"_s;
        }
        return u"nothing"_s;
    };
    // Caption to expected effect for every item both menus may hold; the main menu's own
    // differences are applied below.
    const QMap<QString, QString> expected{{u"个性皮肤"_s, u"个性皮肤"_s}, {u"系统设置"_s, u"系统设置"_s},
        {u"检查更新"_s, u"check"_s}, {u"意见反馈"_s, u"咨询反馈"_s}, {u"使用帮助"_s, u"home page"_s},
        {u"关于我们"_s, u"关于我们"_s}, {u"日历同步"_s, u"sync page"_s}, {u"退出"_s, u"end"_s},
        {u"快速添加…"_s, u"window shown"_s}};
    for (QMenu *menu : {MainMenu(form), TrayMenu(form)}) {
        QMap<QString, QString> reached;
        for (QAction *item : menu->actions()) {
            // Hidden items are not triggered; the one hidden item allowed is "个人设置".
            if (item->isVisible())
                reached.insert(item->text(), effectOf(item));
            else
                QCOMPARE(item->text(), u"个人设置"_s);  // kept, never shown
        }
        QMap<QString, QString> wanted = expected;
        // The main menu has no exit, sync or quick entry, but does have the two calendar items.
        if (menu == MainMenu(form)) {
            wanted.remove(u"退出"_s);  // only the tray menu ends the program, opens the sync page and the quick entry
            wanted.remove(u"日历同步"_s);
            wanted.remove(u"快速添加…"_s);
            wanted.insert(u"导出日历…"_s, u"导出日历"_s);  // and only the main menu has the calendar
            wanted.insert(u"导入日历…"_s, u"导入日历"_s);
        }
        // A whole-map comparison: an extra caption, a missing one or a wrong effect each fails.
        // Items sharing a caption collapse into one entry, since QMap::insert replaces.
        QCOMPARE(reached, wanted);
    }
}

void MainWindowTest::mainMenuOpensBelowLeftOfThePointer()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    form.show();
    // Moves the real pointer; the menu's position is computed from it.
    QCursor::setPos(400, 300);
    form.openMainMenu();
    QVERIFY(MainMenu(form)->isVisible());
    // Measured against the pointer's position as read back, not the requested 400,300.
    QCOMPARE(MainMenu(form)->pos(), QCursor::pos() + QPoint(-100, 20));
    MainMenu(form)->hide();
}

void MainWindowTest::readsDefaultsWithoutSettingsFiles()
{
    MainWindowRig rig;
    MainWindow &form = rig.start();
    const StartupSettings &settings = form.settings();
    // Without a settings file both sounds are taken from the program folder's "Music" directory.
    QCOMPARE(settings.reminderSound, (rig.folder.path() / "Music" / "defult.wav").string());
    QCOMPARE(settings.shutdownSound, (rig.folder.path() / "Music" / "Off.wav").string());
    QVERIFY(!settings.autostart);
    QVERIFY(settings.hourlyChime);
    QVERIFY(settings.closeExits);
    QCOMPARE(settings.style, std::string("beijing"));
    // The editors share the reminder sound held here.
    QCOMPARE(rig.application->editorContext().reminderSound, &form.settings().reminderSound);
}

void MainWindowTest::readsTheSwitchesOfTheSettingsFile()
{
    MainWindowRig rig;
    // Written before start() so initialise reads it. The checks below show "Autorun=0" read as
    // autostart on, "Clocktype=1" as no hourly chime, and an empty "Closetype" as closing not
    // ending the program.
    rig.folder.writeFile("Config/MainConfig.ini",
                         "[music]\nclockmusic=/sounds/ring.wav\n[System]\nAutorun=0\nClocktype=1\nClosetype=\n");
    MainWindow &form = rig.start();
    QCOMPARE(form.settings().reminderSound, std::string("/sounds/ring.wav"));
    QVERIFY(form.settings().autostart);
    QVERIFY(!form.settings().hourlyChime);
    QVERIFY(!form.settings().closeExits);
}

void MainWindowTest::versionTextFromTheVersionRecord()
{
    QCOMPARE(VersionText("1.81.0.64"), QStringLiteral("1.81"));
    QCOMPARE(VersionText("2.5.3.1"), QStringLiteral("2.5"));
    QCOMPARE(VersionText(nullptr), QStringLiteral("0.0.0.0"));
    // Read from the version record the program is built with.
    QCOMPARE(InstalledVersionText(), QStringLiteral("1.81"));
}

void MainWindowTest::startsSilentlyWithoutAUsableDatabase_data()
{
    // An empty value writes no file, which gives the missing database case.
    QTest::addColumn<QByteArray>("databaseBytes");  // empty: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("corrupt") << QByteArray("this is not a task database, just some text\n");
}

void MainWindowTest::startsSilentlyWithoutAUsableDatabase()
{
    QFETCH(QByteArray, databaseBytes);
    // Made before the rig, so it records any message box the whole start shows.
    MessageRecorder messages;
    MainWindowRig rig;
    // The corrupt case puts text where the task database is looked for.
    if (!databaseBytes.isEmpty())
        rig.folder.writeFile("LData/QXData.mdb", databaseBytes.toStdString());
    MainWindow &form = rig.start();
    form.show();
    QVERIFY(messages.texts().isEmpty());
    // No database opened: the engine holds no table and counts no upcoming tasks.
    QVERIFY(rig.engine->table() == nullptr);
    QCOMPARE(rig.engine->upcomingCount(), 0);
    QCOMPARE(headerTexts(*UpcomingView(form)->model()).mid(0, 2), QStringList({u" 任务名称"_s, u" 到期时间"_s}));
    // The upcoming grid keeps one row even when it has no task.
    QCOMPARE(UpcomingView(form)->model()->rowCount(), 1);
    for (int kind = 0; kind < 5; ++kind)
        QCOMPARE(form.kindList(kind).rowCount(), 0);
    // Nothing to change or delete: the buttons do nothing and say nothing.
    form.changeTask(1);
    form.deleteTask(1);
    QVERIFY(messages.texts().isEmpty());
}

void MainWindowTest::fillsTheListsFromTheDatabase()
{
    MainWindowRig rig;
    rig.makeDatabase();
    const std::int64_t alarm = rig.addTask("闹钟", "起床", "3");
    const std::int64_t meeting = rig.addTask("日程", "开会");
    const std::int64_t expired = rig.addTask("日程", "旧会");
    // An expired task stays stored but, as checked below, is left out of the upcoming grid and the
    // kind lists.
    rig.database->Expire(expired);
    const std::int64_t program = rig.addTask("程序", "备份");
    const std::int64_t shutdown = rig.addTask("关机", "睡觉", "3");
    const std::int64_t countdown = rig.addTask("计时", "考试");
    MainWindow &form = rig.start();

    // Active tasks of every kind, newest first, expired ones left out.
    const QAbstractItemModel &upcoming = *UpcomingView(form)->model();
    QCOMPARE(rig.engine->upcomingCount(), 5);
    // Inserted alarm, meeting, expired, program, shutdown, countdown; shown newest first and
    // without the expired one, that order reverses into these five.
    QCOMPARE(rowTexts(upcoming, 0), QStringList({u"[计时]考试"_s, u"[关机]睡觉"_s, u"[程序]备份"_s, u"[日程]开会"_s, u"[闹钟]起床"_s}));
    // The task ids sit in column 5, in the same newest-first order.
    QCOMPARE(rowTexts(upcoming, 5),
             QStringList({QString::number(countdown), QString::number(shutdown), QString::number(program),
                          QString::number(meeting), QString::number(alarm)}));
    // The last row is the alarm: its due text, its repeat "3" and its kind.
    QCOMPARE(rowTexts(upcoming, 1).last(), QStringLiteral("2011-11-05 08:00:00"));
    QCOMPARE(rowTexts(upcoming, 2).last(), QStringLiteral("3"));
    QCOMPARE(rowTexts(upcoming, 6).last(), QStringLiteral("闹钟"));
    QCOMPARE(headerTexts(upcoming),
             QStringList({u" 任务名称"_s, u" 到期时间"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));

    // Each kind list holds its own active tasks.
    QCOMPARE(rowTexts(form.kindList(0), 0), QStringList({u"开会"_s}));
    QCOMPARE(rowTexts(form.kindList(1), 0), QStringList({u"起床"_s}));
    QCOMPARE(rowTexts(form.kindList(2), 0), QStringList({u"备份"_s}));
    QCOMPARE(rowTexts(form.kindList(3), 0), QStringList({u"睡觉"_s}));
    const TaskListModel &countdowns = form.kindList(4);
    QCOMPARE(rowTexts(countdowns, 0), QStringList({u"考试"_s}));
    // The countdown list's further columns: calendar, time left, id, repeat, time and date,
    // matching the values addTask wrote.
    QCOMPARE(rowTexts(countdowns, 2), QStringList({u"阳历"_s}));
    QCOMPARE(rowTexts(countdowns, 3), QStringList({u""_s}));  // time left: written by the countdown timer
    QCOMPARE(rowTexts(countdowns, 4), QStringList({QString::number(countdown)}));
    QCOMPARE(rowTexts(countdowns, 5), QStringList({u"1"_s}));
    QCOMPARE(rowTexts(countdowns, 6), QStringList({u"08:00:00"_s}));
    QCOMPARE(rowTexts(countdowns, 7), QStringList({u"2011-11-05"_s}));
    // Column 3 is written by the program, not the database; the text set here reads back at once.
    form.kindList(4).setUnboundText(0, 3, QStringLiteral("已经完成"));
    QCOMPARE(rowTexts(countdowns, 3), QStringList({u"已经完成"_s}));
}

void MainWindowTest::showsNoSelectionAtStart()
{
    MainWindowRig rig;
    rig.makeDatabase();
    rig.addTask("闹钟", "起床");
    rig.addTask("日程", "开会");
    MainWindow &form = rig.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char *name : {"MainStringGrid", "TodayStringGrid", "ClockStringGrid"}) {
        const auto *grid = child<QTableView>(form, name);
        QVERIFY2(!grid->selectionModel()->hasSelection(), name);
        QVERIFY2(!grid->currentIndex().isValid(), name);
    }
}

void MainWindowTest::kindPageControlsAreMadeWhenThePageIsFirstOpened()
{
    MainWindowRig rig;
    rig.makeDatabase();
    rig.addTask("闹钟", "起床");
    MainWindow &form = rig.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The page, its task list and its web panel's host are there from the start.
    QCOMPARE(rowTexts(form.kindList(1), 0), QStringList({u"起床"_s}));
    QVERIFY(form.findChild<QWidget *>(u"sPanel17"_s) != nullptr);
    // Neither the grid nor the chooser of the alarm page exists until that page is first opened.
    QVERIFY(Pages(form)->findChild<QTableView *>(u"ClockStringGrid"_s) == nullptr);
    QVERIFY(Pages(form)->findChild<QComboBox *>(u"sComboBox1"_s) == nullptr);

    // "sTabSheet3" is the alarm page, the third tab.
    Pages(form)->setCurrentWidget(form.findChild<QWidget *>(u"sTabSheet3"_s));
    auto *grid = Pages(form)->findChild<QTableView *>(u"ClockStringGrid"_s);
    QVERIFY(grid != nullptr);
    QVERIFY(grid->isVisible());
    QCOMPARE(rowTexts(*grid->model(), 0), QStringList({u"起床"_s}));
    // The new grid shows the rows but no current row.
    QVERIFY(!grid->currentIndex().isValid());
    for (const char *name : {"sComboBox1", "ClockaddButton", "ClockeditButton", "ClockdelButton", "sTabSheet3Description"}) {
        const auto *control = Pages(form)->findChild<QWidget *>(QString::fromUtf8(name));
        QVERIFY2(control != nullptr && control->isVisible() && control->isEnabled(), name);
    }
    // Opened again, the page keeps its controls.
    Pages(form)->setCurrentIndex(0);
    // Leaves the page and comes back: the controls made the first time are kept, not made again.
    Pages(form)->setCurrentWidget(grid->parentWidget());
    QCOMPARE(Pages(form)->findChildren<QTableView *>(u"ClockStringGrid"_s).size(), 1);
}

void MainWindowTest::expiredChoiceListsExpiredTasksAndDisablesNew()
{
    MainWindowRig rig;
    rig.makeDatabase();
    rig.addTask("闹钟", "起床");
    rig.database->Expire(rig.addTask("闹钟", "午睡"));
    rig.database->Expire(rig.addTask("日程", "旧会"));
    MainWindow &form = rig.start();
    auto *chooser = child<QComboBox>(form, "sComboBox1");
    auto *add = child<QPushButton>(form, "ClockaddButton");
    QCOMPARE(chooser->currentText(), QStringLiteral("有效任务"));

    // setCurrentIndex does not emit activated, which the window listens to, so the signal is sent
    // by hand as a user's choice would send it.
    chooser->setCurrentIndex(1);
    emit chooser->activated(1);
    // Index 1 lists the expired alarms: only "午睡".
    QCOMPARE(rowTexts(form.kindList(1), 0), QStringList({u"午睡"_s}));
    QVERIFY(!add->isEnabled());
    QVERIFY(child<QPushButton>(form, "ClockButton")->isEnabled());
    // The upcoming grid and the other lists are untouched.
    QCOMPARE(rig.engine->upcomingCount(), 1);
    // The schedule list still shows active tasks, and its only task is expired.
    QCOMPARE(form.kindList(0).rowCount(), 0);

    chooser->setCurrentIndex(0);
    emit chooser->activated(0);
    QCOMPARE(rowTexts(form.kindList(1), 0), QStringList({u"起床"_s}));
    QVERIFY(add->isEnabled());
}

void MainWindowTest::changeAndDeleteFollowTheList()
{
    MainWindowRig rig;
    rig.makeDatabase();
    const std::int64_t alarm = rig.addTask("闹钟", "起床");
    MainWindow &form = rig.start();
    const auto enabled = [&form](const char *name) { return child<QPushButton>(form, name)->isEnabled(); };
    // One alarm is listed, so its edit and delete buttons are enabled; the schedule list is empty,
    // so only its "new" button is.
    QVERIFY(enabled("ClockeditButton"));
    QVERIFY(enabled("ClockdelButton"));
    QVERIFY(!enabled("TodayeditButton"));
    QVERIFY(!enabled("TodaydelButton"));
    QVERIFY(enabled("TodayaddButton"));

    // The expired view of the alarms is empty.
    auto *chooser = child<QComboBox>(form, "sComboBox1");
    chooser->setCurrentIndex(1);
    emit chooser->activated(1);
    // The expired view is empty, so edit and delete are disabled there.
    QVERIFY(!enabled("ClockeditButton"));
    QVERIFY(!enabled("ClockdelButton"));
    chooser->setCurrentIndex(0);
    emit chooser->activated(0);

    // Deleting the last task leaves the buttons as they were; pressing them again does nothing.
    QTest::mouseClick(child<QPushButton>(form, "ClockdelButton"), Qt::LeftButton);
    QVERIFY(!rig.database->ReadTask(alarm));
    QCOMPARE(form.kindList(1).rowCount(), 0);
    // After the last task is deleted the buttons stay enabled, but edit opens no window and a
    // second delete does nothing.
    QVERIFY(enabled("ClockeditButton"));
    QVERIFY(enabled("ClockdelButton"));
    QCOMPARE(captionOfModal([&] { QTest::mouseClick(child<QPushButton>(form, "ClockeditButton"), Qt::LeftButton); }),
             QString());
    QTest::mouseClick(child<QPushButton>(form, "ClockdelButton"), Qt::LeftButton);
}

void MainWindowTest::deleteRemovesTheCurrentTaskWithoutAQuestion()
{
    MessageRecorder messages;
    MainWindowRig rig;
    rig.makeDatabase();
    const std::int64_t older = rig.addTask("日程", "早会");
    const std::int64_t newer = rig.addTask("日程", "开会");
    rig.addTask("闹钟", "起床");
    MainWindow &form = rig.start();
    QCOMPARE(rig.engine->upcomingCount(), 3);

    // Right after start the current task is the first row, the newest.
    QTest::mouseClick(child<QPushButton>(form, "TodaydelButton"), Qt::LeftButton);
    QVERIFY(messages.texts().isEmpty());
    QVERIFY(!rig.database->ReadTask(newer));
    QVERIFY(rig.database->ReadTask(older));
    QCOMPARE(rowTexts(form.kindList(0), 0), QStringList({u"早会"_s}));
    QCOMPARE(rig.engine->upcomingCount(), 2);
    // The remaining two tasks, still newest first.
    QCOMPARE(rowTexts(*UpcomingView(form)->model(), 0), QStringList({u"[闹钟]起床"_s, u"[日程]早会"_s}));
}

void MainWindowTest::deleteTakesTheChosenRow()
{
    MainWindowRig rig;
    rig.makeDatabase();
    const std::int64_t first = rig.addTask("关机", "午休");
    const std::int64_t second = rig.addTask("关机", "睡觉");
    const std::int64_t third = rig.addTask("关机", "下班");
    MainWindow &form = rig.start();
    form.show();
    auto *grid = child<QTableView>(form, "OffStringGrid");
    showPageOf(form, grid);
    // Rows are newest first: "下班", "睡觉", "午休". A click on row 1 makes "睡觉", the second one stored,
    // current.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
    QCOMPARE(grid->currentIndex().row(), 1);
    QTest::mouseClick(child<QPushButton>(form, "OffdelButton"), Qt::LeftButton);
    QVERIFY(rig.database->ReadTask(first));
    QVERIFY(!rig.database->ReadTask(second));
    QVERIFY(rig.database->ReadTask(third));
    // The other two keep their newest-first order.
    QCOMPARE(rowTexts(form.kindList(3), 0), QStringList({u"下班"_s, u"午休"_s}));
    QCOMPARE(rig.engine->upcomingCount(), 2);
}

void MainWindowTest::changeOpensTheEditorOnTheCurrentTask_data()
{
    // The kind's number, its stored kind word, the prefix of its grid and button names, and its
    // editor's caption when changing a task.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tasktype");
    QTest::addColumn<QString>("prefix");  // of the grid and button names
    QTest::addColumn<QString>("caption");
    QTest::newRow("schedule") << 0 << "日程" << "Today" << "修改日程任务";
    QTest::newRow("alarm") << 1 << "闹钟" << "Clock" << "修改闹钟任务";
    QTest::newRow("program") << 2 << "程序" << "Exe" << "修改执行程序";
    QTest::newRow("shutdown") << 3 << "关机" << "Off" << "修改关机任务";
    QTest::newRow("countdown") << 4 << "计时" << "Time" << "修改倒计时任务";
}

void MainWindowTest::changeOpensTheEditorOnTheCurrentTask()
{
    QFETCH(int, kind);
    QFETCH(QString, tasktype);
    QFETCH(QString, prefix);
    QFETCH(QString, caption);
    MainWindowRig rig;
    rig.makeDatabase();
    rig.addTask(tasktype.toStdString(), "旧的");
    // Stored second, so it is the newest and the list's first row; repeat "4" shows as the weekly
    // choice below.
    const std::int64_t newest = rig.addTask(tasktype.toStdString(), "新的", "4", "2012-02-29", "06:05:09");
    MainWindow &form = rig.start();
    form.show();
    TaskEditor &editor = rig.editor(kind);

    // "修改" right after start opens the newest task of the list.
    auto *edit = child<QPushButton>(form, (prefix + u"editButton"_s).toUtf8().constData());
    showPageOf(form, edit);
    QCOMPARE(captionOfModal([&] { QTest::mouseClick(edit, Qt::LeftButton); }), caption);
    // The editor changes the stored task with this id rather than making a new one.
    QCOMPARE(editor.changingTask(), std::optional<std::int64_t>(newest));
    QCOMPARE(editor.titleEdit->text(), QStringLiteral("新的"));
    QVERIFY(editor.weeklyButton->isChecked());

    // A double-click on the second row opens that one.
    auto *view = child<QTableView>(form, (prefix + u"StringGrid"_s).toUtf8().constData());
    // Row 1 holds the older task, "旧的".
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    QCOMPARE(captionOfModal([&] {
                 QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second);
                 QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second);
             }),
             caption);
    QCOMPARE(editor.titleEdit->text(), QStringLiteral("旧的"));

    // Below the last row too, on the task chosen last.
    editor.titleEdit->clear();
    // Thirty pixels below the second row's bottom, where the check below confirms there is no row.
    const QPoint belowTheRows{second.x(), view->visualRect(view->model()->index(1, 0)).bottom() + 30};
    QVERIFY(!view->indexAt(belowTheRows).isValid());
    QCOMPARE(captionOfModal([&] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, belowTheRows); }), caption);
    // A double-click off the rows opens the task chosen last, "旧的" from the click above.
    QCOMPARE(editor.titleEdit->text(), QStringLiteral("旧的"));
}

void MainWindowTest::changeWithAFieldThatDoesNotConvertShowsNoEditor_data()
{
    QTest::addColumn<QString>("xhtype");
    QTest::addColumn<QString>("taskdate");
    QTest::addColumn<QString>("tasktemptime");
    // Each row stores one alarm with one field that cannot be read: a repeat that is not a number,
    // 30 February, or 25:61.
    QTest::newRow("repetition not a number") << "每天" << "2011-11-05" << "08:00:00";
    QTest::newRow("impossible date") << "1" << "2011-02-30" << "08:00:00";
    QTest::newRow("time not a time") << "1" << "2011-11-05" << "25:61:00";
}

void MainWindowTest::changeWithAFieldThatDoesNotConvertShowsNoEditor()
{
    QFETCH(QString, xhtype);
    QFETCH(QString, taskdate);
    QFETCH(QString, tasktemptime);
    MessageRecorder messages;
    MainWindowRig rig;
    rig.makeDatabase();
    rig.addTask("闹钟", "坏的", xhtype.toStdString(), taskdate.toStdString(), tasktemptime.toStdString());
    MainWindow &form = rig.start();
    form.show();
    const QString title = rig.editor(1).windowTitle();
    // No editor opens and exactly one message is shown.
    QCOMPARE(captionOfModal([&] { form.changeTask(1); }), QString());
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(!rig.editor(1).isVisible());
    // The editor keeps its earlier caption, so it was not set up for a change.
    QCOMPARE(rig.editor(1).windowTitle(), title);
}

void MainWindowTest::newButtonsOpenTheEditorForANewTask_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    // Both a page's "new" button and a quick button on the first page open the kind's editor for a
    // new task.
    QTest::newRow("schedule page") << "TodayaddButton" << "新建日程任务";
    QTest::newRow("schedule quick") << "TodayButton" << "新建日程任务";
    QTest::newRow("alarm quick") << "ClockButton" << "新建闹钟任务";
    QTest::newRow("program page") << "ExeaddButton" << "新建执行程序";
    QTest::newRow("shutdown quick") << "OffButton" << "新建关机任务";
    QTest::newRow("countdown page") << "TimeaddButton" << "新建倒计时任务";
}

void MainWindowTest::newButtonsOpenTheEditorForANewTask()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    MainWindowRig rig;
    rig.makeDatabase();
    MainWindow &form = rig.start();
    form.show();
    auto *pressed = child<QPushButton>(form, button.toUtf8().constData());
    // Shows the button's page so the click reaches a visible button.
    showPageOf(form, pressed);
    QCOMPARE(captionOfModal([&] { QTest::mouseClick(pressed, Qt::LeftButton); }), caption);
}

void MainWindowTest::timersRunAsTheyShould()
{
    MainWindowRig rig;
    // Set before start(), so the application starts its timers.
    rig.startTimers = true;
    // Started 250 ms into a second, the ticks come just after the next one begins.
    rig.clock.setMillisecond(250);
    MainWindow &form = rig.start();
    for (const platform::SecondTimer *timer : {rig.engine->scanTimer, rig.engine->clockTimer, rig.engine->countdownTimer}) {
        QVERIFY(timer->isActive());
        // Started 250 ms into a second, each timer waits the 750 ms to the next whole second plus
        // SecondTimer's margin after it.
        QCOMPARE(timer->interval(), 750 + platform::SecondTimer::kAfterSecond);
    }
    // The return timer is made with a 1 ms interval but is not started.
    QVERIFY(!ReturnTimer(form)->isActive());
    QCOMPARE(ReturnTimer(form)->interval(), 1);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
