#include "app/TMainForm.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <tuple>

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "app/AppPictures.h"
#include "app/StandardErrorBox.h"
#include "app/TDataModule1.h"
#include "app/TaskListModel.h"
#include "app/UpcomingGridModel.h"
#include "editors/TEditorForm.h"
#include "notify/THintForm.h"
#include "notify/TOffHintForm.h"
#include "platform/Clock.h"
#include "platform/ProcessKiller.h"
#include "platform/SoundPlayer.h"
#include "platform/TrayIcon.h"
#include "scheduler/CountdownText.h"
#include "scheduler/StatusBarTexts.h"
#include "scheduler/TaskActions.h"
#include "store/TaskKinds.h"
#include "store/TaskTable.h"

namespace {

// The version record compiled into the program.
constexpr const char *kVersionRecord = TOCKLY_VERSION;

// The executable name whose processes the end sequence ends.
constexpr const char *kExecutableName = "Zentick.exe";

const QString kBalloonTitle = QStringLiteral("提示信息");
const QString kBalloonText = QStringLiteral("程序在继续运行，双击图标显示主界面");

// The right part of every page: a web panel over the description panel.
constexpr QRect kWebPanelPlace{432, 4, 185, 80};
constexpr QRect kDescriptionPlace{432, 92, 185, 130};

constexpr const char *kHomeDescription = " \n\n辅助软件，集闹钟，定时自动关\n机，倒计时提醒，桌面便签，网\n"
                                         "站导航功能为一体的桌面软件，\n为你的工作和学习带来有序的时\n间安排。";

// One kind page: the names of its controls come from `prefix` ("Today" gives
// TodayStringGrid, TodayaddButton, TodayeditButton, TodaydelButton and the
// quick-create button TodayButton on "首页").
struct KindPageLayout {
    const char *prefix;
    const char *chooser;
    const char *quickCaption;
    const char *webPanel;
    int addX;
    int editX;
    bool scrollBars;
    const char *description;
};

// By kind number.
constexpr std::array<KindPageLayout, 5> kKindPages{{
    {"Today", "sComboBox2", "日程提醒", "sPanel10", 185, 266, true,
     " \n在此设置日程提醒，时间到后会\n自动弹出你设置的提醒内容，并\n播放提醒铃声，可点击桌面悬浮\n"
     "按钮打开桌面便签，此便签是订\n在桌面的，设置你喜欢的样式，\n在上面写下你的记事内容。"},
    {"Clock", "sComboBox1", "闹钟任务", "sPanel17", 131, 240, false,
     " \n可利用闹钟任务创建多个特殊任\n务，如中国的传统农历生日，创\n建任务时勾选‘农历’，  则闹钟会\n"
     "在农历的当天提醒你，更多信息\n请到官方网站查询。"},
    {"Exe", "sComboBox3", "执行程序", "sPanel27", 131, 240, true,
     "\n可利用该功能为你的计算机设\n定多个任务计划，如10点自动\n启动QQ,22点农场收菜， 每月\n"
     "5号  15号运行杀毒软件杀毒 ，\n更多功能等待你的创造。"},
    {"Off", "sComboBox4", "定时关机", "sPanel32", 131, 240, true,
     "\n可利用该功能为你的计算机设\n定多个时间的自动关机功能 ，\n节省电能开支，时尚低碳生活\n"
     "如每天中午12点休息，晚上\n22点睡觉等。"},
    {"Time", "sComboBox5", "倒计时", "sPanel22", 131, 240, false,
     " \n倒计时功能，可以很方便地协助\n你做做需要临时精准计时的各项\n工作， 比如重大节日的倒计时，\n"
     "纪念日倒计时， 活动倒计时等，\n更多功能等待你的发掘。"},
}};

// The kind pages in tab order, after "首页": sTabSheet2 to sTabSheet6.
constexpr std::array<int, 5> kKindTabOrder{0, 1, 4, 2, 3};

struct MenuItemLayout {
    const char *mainName;  // item of AdvPopupMenu1, or nullptr
    const char *trayName;  // item of AdvPopupMenu2
    const char *caption;
    void (TMainForm::*handler)();  // nullptr: none here (the update check and help come with their windows)
    bool visible;
};

constexpr std::array<MenuItemLayout, 8> kMenuItems{{
    {"dddd1", "MenuItem1", "个性皮肤", &TMainForm::dddd1Click, true},
    {"sssss1", "MenuItem2", "个人设置", nullptr, false},
    {"rrrrrr1", "MenuItem3", "系统设置", &TMainForm::rrrrrr1Click, true},
    {"N4", "N5", "检查更新", nullptr, true},
    {"N6", "MenuItem4", "意见反馈", &TMainForm::MenuItem4Click, true},
    {"N2", "N3", "使用帮助", nullptr, true},
    {"N7", "MenuItem5", "关于我们", &TMainForm::MenuItem5Click, true},
    {nullptr, "N1", "退出", &TMainForm::N1Click, true},
}};

constexpr std::array<int, 3> kStatusPanelWidths{250, 250, 50};

// The kind lists the timers and the dispatcher touch, by kind number.
constexpr int kProgramKind = 2;
constexpr int kCountdownKind = 4;
// The countdown list's column of the time left, bound to no field.
constexpr int kTimeLeftColumn = 3;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString name(const char *prefix, const char *suffix)
{
    return text(prefix) + text(suffix);
}

// A blank panel that hosts a web view of the maker's site.
QFrame *makePanel(QWidget *parent, const QString &objectName, const QRect &place)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(place);
    return panel;
}

QPushButton *makeButton(QWidget *parent, const QString &objectName, const char *caption, const QRect &place)
{
    auto *button = new QPushButton(text(caption), parent);
    button->setObjectName(objectName);
    button->setGeometry(place);
    return button;
}

// "功能简介" in 13-pixel type over the page's text in 12-pixel black type,
// whose first line is kept free for the title.
void addDescription(QWidget *page, const char *lines)
{
    QFrame *panel = makePanel(page, page->objectName() + QStringLiteral("Description"), kDescriptionPlace);
    auto *body = new QLabel(text(lines), panel);
    QFont bodyFont = body->font();
    bodyFont.setPixelSize(12);
    body->setFont(bodyFont);
    body->setStyleSheet(QStringLiteral("color: black;"));
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setGeometry(6, 4, kDescriptionPlace.width() - 8, kDescriptionPlace.height() - 6);
    auto *title = new QLabel(QStringLiteral("功能简介"), panel);
    QFont titleFont = title->font();
    titleFont.setPixelSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->move(6, 4);
}

// A grid: whole-row selection, nothing editable, no row numbers.
void setUpGrid(QTableView *grid, const QString &objectName, const QRect &place, QAbstractItemModel *model,
               bool scrollBars)
{
    grid->setObjectName(objectName);
    grid->setGeometry(place);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setFixedHeight(22);
    const Qt::ScrollBarPolicy policy = scrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    grid->setHorizontalScrollBarPolicy(policy);
    grid->setVerticalScrollBarPolicy(policy);
}

}  // namespace

TMainForm::TMainForm(const MainFormContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      sPageControl1(new QTabWidget(this)),
      MainStringGrid(new QTableView(this)),
      MainButton(new QPushButton(QStringLiteral("主菜单"), this)),
      AdvPopupMenu1(new QMenu(this)),
      AdvPopupMenu2(new QMenu(this)),
      sStatusBar1(new QStatusBar(this)),
      CheckTimer(new QTimer(this)),
      Timer1(new QTimer(this)),
      Timerouttimer(new QTimer(this)),
      Timer2(new QTimer(this)),
      m_context(context),
      m_config(context.programFolder),
      m_errorBox(std::make_unique<StandardErrorBox>(*context.clock, this))
{
    m_upcomingModel = new UpcomingGridModel(m_upcoming, this);
    buildWindow();
    buildMenus();
    buildTimers();
    m_context.trayIcon->setup(TrayPicture(), QStringLiteral("Tockly2011"), AdvPopupMenu2,
                              [this] { CnTrayIcon1DblClick(); });
    m_context.trayIcon->show();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::buildWindow()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tockly2011"));
    setWindowIcon(WindowPicture());
    setFixedSize(640, 388);
    move(screen()->availableGeometry().center() - rect().center());

    makePanel(this, QStringLiteral("sPanel2"), {8, 8, 468, 21});
    // The links of the web issue: plain labels until they lead somewhere.
    for (const auto &[objectName, caption, x] : {std::tuple{"loginLabel", "登录", 504}, std::tuple{"sWebLabel1", "注册", 547}}) {
        auto *link = new QLabel(text(caption), this);
        link->setObjectName(text(objectName));
        link->setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
        link->setCursor(Qt::PointingHandCursor);
        link->move(x, 11);
    }
    MainButton->setObjectName(QStringLiteral("MainButton"));
    MainButton->setGeometry(592, 6, 42, 25);
    connect(MainButton, &QPushButton::clicked, this, &TMainForm::MainButtonClick);

    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    sPageControl1->setGeometry(8, 35, 621, 259);
    // Tabs that look like a row of buttons over a plain page.
    sPageControl1->setStyleSheet(QStringLiteral(
        "QTabWidget::pane { border: 1px solid #a7b9d1; }"
        "QTabBar::tab { height: 22px; padding: 0 9px; margin: 3px 3px 4px 0; border: 1px solid #8ea4c1;"
        " border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde6f1); }"
        "QTabBar::tab:selected { border-color: #4f7bb3;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dbe9fb, stop:1 #aecbef); }"
        "QTabBar::tab:hover:!selected { background: #edf3fb; }"));
    buildHomePage();
    for (const int kindNumber : kKindTabOrder)
        buildKindPage(kindNumber);
    auto *navigation = new QWidget;
    navigation->setObjectName(QStringLiteral("sTabSheet7"));
    sPageControl1->addTab(navigation, QStringLiteral("名站导航"));

    makePanel(this, QStringLiteral("sPanel1"), {8, 300, 468, 60});
    makePanel(this, QStringLiteral("sPanel5"), {476, 300, 153, 60});

    sStatusBar1->setObjectName(QStringLiteral("sStatusBar1"));
    sStatusBar1->setSizeGripEnabled(false);
    sStatusBar1->setGeometry(0, 368, 640, 20);
    for (std::size_t panel = 0; panel < m_statusPanels.size(); ++panel) {
        auto *label = new QLabel(sStatusBar1);
        label->setObjectName(QStringLiteral("sStatusBar1Panel%1").arg(panel));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setMinimumWidth(kStatusPanelWidths[panel]);
        // As in any status bar, the last panel reaches to the right edge.
        const bool last = panel + 1 == m_statusPanels.size();
        if (!last)
            label->setFixedWidth(kStatusPanelWidths[panel]);
        sStatusBar1->addWidget(label, last ? 1 : 0);
        m_statusPanels[panel] = label;
    }
}

void TMainForm::buildHomePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("sTabSheet1"));
    auto *caption = new QLabel(QStringLiteral("近期任务"), page);
    caption->setObjectName(QStringLiteral("recentLabel"));
    caption->move(8, 3);

    MainStringGrid->setParent(page);
    setUpGrid(MainStringGrid, QStringLiteral("MainStringGrid"), {8, 20, 414, 173}, m_upcomingModel, false);
    constexpr std::array<int, tockly::kUpcomingColumns> kWidths{240, 169, 64, 64, 64, 64, 64, 64, 64, 64};
    for (int column = 0; column < tockly::kUpcomingColumns; ++column)
        MainStringGrid->setColumnWidth(column, kWidths[static_cast<std::size_t>(column)]);

    // The group's title stands at its left, before its row of buttons.
    auto *group = new QGroupBox(QStringLiteral("快速新建"), page);
    group->setObjectName(QStringLiteral("quickCreateGroup"));
    group->setGeometry(8, 194, 414, 32);
    group->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid #a7b9d1; border-radius: 3px; margin-top: 0; }"
        "QGroupBox::title { subcontrol-origin: border; subcontrol-position: left center; left: 8px; }"));
    for (const tockly::TaskKind &kind : tockly::kTaskKinds) {
        const KindPageLayout &layout = kKindPages[static_cast<std::size_t>(kind.number)];
        QPushButton *button = makeButton(group, name(layout.prefix, "Button"), layout.quickCaption,
                                         {72 + kind.number * 68, 5, 64, 22});
        connect(button, &QPushButton::clicked, this, [this, number = kind.number] { addTask(number); });
    }

    makePanel(page, QStringLiteral("sPanel3"), kWebPanelPlace);
    addDescription(page, kHomeDescription);
    sPageControl1->addTab(page, QStringLiteral("首页"));
}

void TMainForm::buildKindPage(int kindNumber)
{
    const KindPageLayout &layout = kKindPages[static_cast<std::size_t>(kindNumber)];
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("sTabSheet%1").arg(sPageControl1->count() + 1));
    KindPage &controls = m_pages[static_cast<std::size_t>(kindNumber)];

    controls.chooser = new QComboBox(page);
    controls.chooser->setObjectName(text(layout.chooser));
    controls.chooser->setGeometry(9, 11, 81, 22);
    controls.chooser->addItems({QStringLiteral("有效任务"), QStringLiteral("过期任务")});
    connect(controls.chooser, &QComboBox::activated, this,
            [this, kindNumber](int item) { statusChosen(kindNumber, item); });

    controls.add = makeButton(page, name(layout.prefix, "addButton"), "新建", {layout.addX, 9, 75, 27});
    controls.edit = makeButton(page, name(layout.prefix, "editButton"), "修改", {layout.editX, 9, 75, 27});
    controls.del = makeButton(page, name(layout.prefix, "delButton"), "删除", {347, 9, 75, 27});
    connect(controls.add, &QPushButton::clicked, this, [this, kindNumber] { addTask(kindNumber); });
    connect(controls.edit, &QPushButton::clicked, this, [this, kindNumber] { changeTask(kindNumber); });
    connect(controls.del, &QPushButton::clicked, this, [this, kindNumber] { deleteTask(kindNumber); });
    if (kindNumber == 0) {
        QPushButton *open = makeButton(page, QStringLiteral("OpenButton"), "桌面悬浮", {103, 9, 75, 27});
        connect(open, &QPushButton::clicked, this, &TMainForm::OpenButtonClick);
    }

    const bool countdown = kindNumber == 4;
    controls.model = new TaskListModel(countdown ? TaskListModel::CountdownColumns() : TaskListModel::StandardColumns(), this);
    controls.grid = new QTableView(page);
    setUpGrid(controls.grid, name(layout.prefix, "StringGrid"), {8, 42, 414, 184}, controls.model, layout.scrollBars);
    QFont headerFont = controls.grid->horizontalHeader()->font();
    headerFont.setBold(true);
    controls.grid->horizontalHeader()->setFont(headerFont);
    const std::span<const TaskListColumn> columns = controls.model->columns();
    for (std::size_t column = 0; column < columns.size(); ++column)
        controls.grid->setColumnWidth(static_cast<int>(column), columns[column].width);
    connect(controls.grid, &QTableView::doubleClicked, this, [this, kindNumber] { changeTask(kindNumber); });

    makePanel(page, text(layout.webPanel), kWebPanelPlace);
    addDescription(page, layout.description);
    sPageControl1->addTab(page, text(tockly::kTaskKinds[static_cast<std::size_t>(kindNumber)].page.data()));
}

void TMainForm::buildMenus()
{
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    AdvPopupMenu2->setObjectName(QStringLiteral("AdvPopupMenu2"));
    for (const MenuItemLayout &item : kMenuItems) {
        const auto addItem = [this, &item](QMenu *menu, const char *objectName) {
            QAction *action = menu->addAction(text(item.caption));
            action->setObjectName(text(objectName));
            action->setVisible(item.visible);
            if (item.handler != nullptr)
                connect(action, &QAction::triggered, this, [this, handler = item.handler] { (this->*handler)(); });
        };
        if (item.mainName != nullptr)
            addItem(AdvPopupMenu1, item.mainName);
        addItem(AdvPopupMenu2, item.trayName);
    }
}

void TMainForm::buildTimers()
{
    struct TimerLayout {
        QTimer *timer;
        const char *objectName;
        int interval;
        bool running;
        void (TMainForm::*handler)();
    };
    const std::array<TimerLayout, 4> timers{{
        {CheckTimer, "CheckTimer", 1000, true, &TMainForm::CheckTimerTimer},
        {Timer1, "Timer1", 1000, true, &TMainForm::Timer1Timer},
        {Timerouttimer, "Timerouttimer", 1000, true, &TMainForm::TimerouttimerTimer},
        {Timer2, "Timer2", 1, false, &TMainForm::Timer2Timer},
    }};
    Timer2->setSingleShot(true);
    for (const TimerLayout &layout : timers) {
        layout.timer->setObjectName(text(layout.objectName));
        layout.timer->setInterval(layout.interval);
        // Coarse timers may drift by up to 5 %: ticks would skip or double seconds more often.
        layout.timer->setTimerType(Qt::PreciseTimer);
        // A failing tick ends there; its error goes to the standard error box.
        connect(layout.timer, &QTimer::timeout, this,
                [this, handler = layout.handler] { m_errorBox->guard([this, handler] { (this->*handler)(); }); });
        if (layout.running)
            layout.timer->start();
    }
}

void TMainForm::FormCreate()
{
    sPageControl1->setCurrentIndex(0);
    m_versionText = GetBuildInfo(kVersionRecord);
    // No grid shows a selected row until the user clicks one.
    MainStringGrid->setCurrentIndex({});
    for (const KindPage &page : m_pages)
        page.grid->setCurrentIndex({});
    // The web panels are started by the web issue's code; the skin engine
    // (Skin/ folder, m_settings.style) by the skin choice.
    m_settings = tockly::ReadStartupSettings(m_config);
    m_context.dataModule->setDatabaseFile(tockly::TaskTable::DatabaseFile(m_context.programFolder));
    try {
        m_context.dataModule->Open();
        AddMaingrid();
        for (const tockly::TaskKind &kind : tockly::kTaskKinds)
            resfgriddata(0, kind.number);
    } catch (const std::exception &) {
        // Silent: the lists stay empty and the editors refuse to save.
    }
}

// The due-task scan: every second since the last tick, each once.
void TMainForm::CheckTimerTimer()
{
    m_scan.Tick(clock().now());
}

// The status bar and the hourly chime.
void TMainForm::Timer1Timer()
{
    const tockly::DateTime now = clock().now();
    setStatusPanel(0, QString::fromStdString(tockly::ClockPanelText(now)));
    if (const std::optional<int> hour = m_chime.Due(now, m_settings.hourlyChime)) {
        const std::filesystem::path file = tockly::HourlyChime::ChimeFile(m_context.programFolder, *hour);
        std::error_code error;
        // A missing chime file is passed over silently.
        if (std::filesystem::is_regular_file(file, error)) {
            MediaPlayer2().close();
            MediaPlayer2().play(QString::fromStdString(file.string()));
        }
    }
    setStatusPanel(2, QString::fromStdString(tockly::TaskCountPanelText(UpcomingCount())));
    setStatusPanel(1, QString::fromStdString(tockly::UptimePanelText(clock().tickCount())));
}

// The time left of every countdown. A row whose texts do not convert ends the
// tick there (the error box shows it); the rows after it keep their text.
void TMainForm::TimerouttimerTimer()
{
    const tockly::DateTime now = clock().now();
    TaskListModel &countdowns = kindList(kCountdownKind);
    const int count = countdowns.rowCount();
    for (int row = 0; row < count; ++row) {
        const tockly::TaskRecord &task = countdowns.record(row);
        const std::optional<std::string> timeLeft
            = tockly::CountdownText({task.tasktime, task.tasktimetype, task.xhtype, task.tasktemptime}, now);
        if (timeLeft)
            countdowns.setUnboundText(row, kTimeLeftColumn, QString::fromStdString(*timeLeft));
    }
}

// Started when the web-navigation page is chosen: back to "首页" at once.
void TMainForm::Timer2Timer()
{
    Timer2->stop();
    sPageControl1->setCurrentIndex(0);
}

void TMainForm::showhint(const std::string &ttop, const std::string &ttype, const std::string &ttime,
    const std::string &tmemo, const std::string &tid, const std::string &txh, bool off)
{
    if (off) {
        // The one warning of the run; a shutdown due while it is busy waits its turn there.
        if (m_windows.OffHintForm != nullptr)
            m_windows.OffHintForm->Warn(ttop, ttype, ttime, tid, txh, m_settings.shutdownSound);
        return;
    }
    // A new popup for every reminder; it destroys itself when it closes.
    auto *popup = new THintForm(notifyContext(), this);
    popup->Fill(ttop, ttype, ttime, tmemo, tid, txh);
    popup->ShowReminder(m_settings.reminderSound);
}

void TMainForm::LaunchTaskProgram(const std::string &path, const std::string &showMode)
{
    tockly::LaunchTaskProgram(path, showMode, *m_context.programStarter);
}

void TMainForm::ExpireTask(const std::string &id)
{
    if (tockly::ExpireTask(table(), m_upcoming, id))
        reopenKindListQuietly(kProgramKind);
}

void TMainForm::reopenKindListQuietly(int kindNumber)
{
    try {
        reopenKindList(kindNumber);
    } catch (const tockly::DatabaseError &) {
        // Silent like the write before it: the list shows the change at its next reload.
    }
}

void TMainForm::ReportScanError(const std::string &message)
{
    m_errorBox->show(QString::fromStdString(message));
}

void TMainForm::attachWindows(const MainFormWindows &windows)
{
    m_windows = windows;
}

EditorContext TMainForm::editorContext()
{
    EditorContext context;
    context.table = [this] { return table(); };
    context.grid = &m_upcoming;
    context.reloadKindList = [this](int status, int kindNumber) { resfgriddata(status, kindNumber); };
    context.reopenKindList = [this](int kindNumber) { reopenKindList(kindNumber); };
    context.config = &m_config;
    context.clock = m_context.clock;
    context.mediaPlayer1 = m_context.mediaPlayer1;
    context.reminderSound = &m_settings.reminderSound;
    return context;
}

NotifyContext TMainForm::notifyContext()
{
    NotifyContext context;
    context.table = [this] { return table(); };
    context.grid = &m_upcoming;
    context.reopenKindList = [this](int kindNumber) { reopenKindListQuietly(kindNumber); };
    context.clock = m_context.clock;
    context.mediaPlayer1 = m_context.mediaPlayer1;
    context.editor = [this](int kindNumber) { return m_windows.editors.at(static_cast<std::size_t>(kindNumber)); };
    context.scriptRunner = m_context.scriptRunner;
    return context;
}

QString TMainForm::GetBuildInfo(const char *versionRecord)
{
    const QString none = QStringLiteral("0.0.0.0");
    if (versionRecord == nullptr)
        return none;
    // Major and minor are the upper and lower 16 bits of the version's most
    // significant 32 bits; release and build are not shown.
    const QStringList numbers = QString::fromLatin1(versionRecord).split(QLatin1Char('.'));
    bool majorRead = false;
    bool minorRead = false;
    const uint major = numbers.value(0).toUInt(&majorRead);
    const uint minor = numbers.value(1).toUInt(&minorRead);
    if (!majorRead || !minorRead || major > 0xFFFF || minor > 0xFFFF)
        return none;
    return QStringLiteral("%1.%2").arg(major).arg(minor);
}

tockly::TaskTable *TMainForm::table() const
{
    return m_context.dataModule->table();
}

tockly::TaskTable &TMainForm::openTable() const
{
    tockly::TaskTable *open = table();
    if (open == nullptr)
        throw tockly::DatabaseError("the task database " + m_context.dataModule->databaseFile().string()
                                    + " is not open");
    return *open;
}

void TMainForm::AddMaingrid()
{
    m_upcoming.AddMaingrid(openTable());
}

void TMainForm::resfgriddata(int stype, int tasktype)
{
    if (tasktype < 0 || tasktype >= static_cast<int>(m_pages.size()))
        return;
    KindPage &page = m_pages[static_cast<std::size_t>(tasktype)];
    page.status = stype;
    page.model->setRecords(openTable().KindList(stype, tasktype));
    const bool anyRow = page.model->rowCount() > 0;
    page.edit->setEnabled(anyRow);
    page.del->setEnabled(anyRow);
}

void TMainForm::reopenKindList(int kindNumber)
{
    if (kindNumber < 0 || kindNumber >= static_cast<int>(m_pages.size()))
        return;
    KindPage &page = m_pages[static_cast<std::size_t>(kindNumber)];
    page.model->setRecords(openTable().KindList(page.status, kindNumber));
}

TaskListModel &TMainForm::kindList(int kindNumber) const
{
    return *m_pages.at(static_cast<std::size_t>(kindNumber)).model;
}

int TMainForm::currentRow(int kindNumber) const
{
    const QModelIndex current = m_pages[static_cast<std::size_t>(kindNumber)].grid->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void TMainForm::setStatusPanel(int panel, const QString &text)
{
    m_statusPanels.at(static_cast<std::size_t>(panel))->setText(text);
}

void TMainForm::statusChosen(int kindNumber, int item)
{
    if (item < 0)
        return;
    m_errorBox->guard([this, kindNumber, item] {
        resfgriddata(item, kindNumber);
        // Expired tasks are only looked at: no "新建" there. The quick-create buttons stay.
        m_pages[static_cast<std::size_t>(kindNumber)].add->setEnabled(item == 0);
    });
}

void TMainForm::addTask(int kindNumber)
{
    TEditorForm *editor = m_windows.editors.at(static_cast<std::size_t>(kindNumber));
    if (editor == nullptr)
        return;
    editor->PrepareNew();
    editor->exec();
}

void TMainForm::changeTask(int kindNumber)
{
    const KindPage &page = m_pages.at(static_cast<std::size_t>(kindNumber));
    TEditorForm *editor = m_windows.editors.at(static_cast<std::size_t>(kindNumber));
    if (page.model->rowCount() == 0 || editor == nullptr)
        return;
    const tockly::TaskRecord task = page.model->record(currentRow(kindNumber));
    bool loaded = false;
    // A stored field that does not convert ends the handler: no editor is shown.
    m_errorBox->guard([editor, &task, &loaded] {
        editor->LoadForChange(task);
        loaded = true;
    });
    if (loaded)
        editor->exec();
}

void TMainForm::deleteTask(int kindNumber)
{
    m_errorBox->guard([this, kindNumber] {
        const KindPage &page = m_pages.at(static_cast<std::size_t>(kindNumber));
        if (page.model->rowCount() == 0)
            return;
        openTable().Delete(page.model->record(currentRow(kindNumber)).id);
        reopenKindList(kindNumber);
        AddMaingrid();
    });
}

void TMainForm::OpenButtonClick()
{
    if (m_windows.TodayForm == nullptr)
        return;
    m_windows.TodayForm->show();
    m_windows.TodayForm->raise();
}

void TMainForm::MainButtonClick()
{
    AdvPopupMenu1->popup(QCursor::pos() + QPoint(-100, 20));
}

void TMainForm::showModal(QDialog *dialog)
{
    if (dialog != nullptr)
        dialog->exec();
}

void TMainForm::dddd1Click()
{
    showModal(m_windows.StylesetForm);
}

void TMainForm::rrrrrr1Click()
{
    showModal(m_windows.SystemsetForm);
}

void TMainForm::MenuItem4Click()
{
    showModal(m_windows.ServerForm);
}

void TMainForm::MenuItem5Click()
{
    showModal(m_windows.AboutForm);
}

void TMainForm::N1Click()
{
    // Leaves at once: the note is not saved and no process is ended by name.
    m_context.endEventLoop();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TMainForm::FormShow()
{
    if (m_shown)
        return;
    if (m_windows.TodayForm != nullptr)
        m_windows.TodayForm->show();
    if (clock().now().date.day == 1 && m_windows.updateCheck)
        m_windows.updateCheck();
    m_shown = true;
}

void TMainForm::CnTrayIcon1DblClick()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

bool TMainForm::WMSysCommand(int command)
{
    if (command == kMinimizeCommand) {
        hideToTray();
        return true;
    }
    if (command == kCloseCommand) {
        if (m_settings.closeExits)
            FormClose();
        else
            hideToTray();
        return true;
    }
    return false;
}

void TMainForm::hideToTray()
{
    if (!m_context.trayIcon->available()) {
        // Without a notification area there is no icon to come back by, so a
        // hidden window would be lost: minimise to the taskbar instead.
        if (!isMinimized())
            showMinimized();
        return;
    }
    // A hidden window has no taskbar button; the tray icon and the timers stay.
    hide();
    m_context.trayIcon->showBalloon(kBalloonTitle, kBalloonText);
}

void TMainForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window system has minimised the window already; take it on to the tray.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_context.trayIcon->available())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && isVisible())
                WMSysCommand(kMinimizeCommand);
        });
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The close command never just closes: it ends the program or hides to the tray.
    event->ignore();
    WMSysCommand(kCloseCommand);
}

bool TMainForm::FormClose()
{
    bool noteSaved = false;
    m_errorBox->guard([this, &noteSaved] {
        if (m_windows.saveNote)
            m_windows.saveNote();
        noteSaved = true;
    });
    if (!noteSaved)
        return false;
    m_context.trayIcon->hide();
    m_context.processKiller->EndProcessesByName(kExecutableName);
    // The own process ends last, by leaving the event loop.
    hide();
    m_context.endEventLoop();
    return true;
}
