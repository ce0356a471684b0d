#include "notify/NotifyWindow.h"

#include <filesystem>
#include <system_error>

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "scheduler/IntegerText.h"
#include "scheduler/Snooze.h"
#include "scheduler/TaskActions.h"
#include "store/TaskTable.h"
#include "store/UpcomingGrid.h"

namespace {

constexpr int kClientWidth = 484;
constexpr int kWebPanelWidth = 468;
constexpr int kWebPanelHeight = 60;

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QLabel *newLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *newButton(QWidget *parent, const char *name, std::string_view caption)
{
    auto *button = new QPushButton(text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // The window never takes the focus; Enter must not answer for the user.
    button->setAutoDefault(false);
    return button;
}

QLineEdit *newHiddenField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->hide();
    return field;
}

}  // namespace

NotifyWindow::NotifyWindow(const NotifyContext &context, int clientHeight, const Answers &answers, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      sLabel1{newLabel(this, "sLabel1")},
      sLabel2{newLabel(this, "sLabel2")},
      sLabel3{newLabel(this, "sLabel3")},
      Button1{newButton(this, "Button1", answers.captions[0])},
      Button2{newButton(this, "Button2", answers.captions[1])},
      Button3{newButton(this, "Button3", answers.captions[2])},
      sComboBox1{new QComboBox(this)},
      Edit1{newHiddenField(this, "Edit1")},
      Edit2{newHiddenField(this, "Edit2")},
      sPanel1{new QFrame(this)},
      m_context{context}
{
    setWindowTitle(QStringLiteral("Tockly2011提醒你"));
    setFixedSize(kClientWidth, clientHeight);

    QFont first = sLabel1->font();
    first.setBold(true);
    sLabel1->setFont(first);
    sLabel3->setWordWrap(true);
    sLabel3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Not editable: one of the twelve delays is always chosen.
    sComboBox1->setObjectName(QStringLiteral("sComboBox1"));
    for (const tockly::SnoozeDelay &delay : tockly::kSnoozeDelays)
        sComboBox1->addItem(text(delay.entry));
    sComboBox1->setCurrentIndex(0);

    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    sPanel1->setFixedSize(kWebPanelWidth, kWebPanelHeight);

    auto *group = new QGroupBox(this);
    auto *lines = new QVBoxLayout(group);
    lines->addWidget(sLabel1);
    lines->addWidget(sLabel2);
    lines->addWidget(sLabel3, 1);
    auto *row = new QHBoxLayout;
    const std::array<QPushButton *, 3> buttons{Button1, Button2, Button3};
    for (const int number : answers.leftToRight)
        row->addWidget(buttons.at(static_cast<std::size_t>(number - 1)));
    row->addWidget(sComboBox1);
    row->addStretch(1);
    lines->addLayout(row);

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(8, 8, 8, 8);
    window->addWidget(group, 1);
    window->addWidget(sPanel1, 0, Qt::AlignHCenter);
}

NotifyWindow::~NotifyWindow() = default;

void NotifyWindow::fillTask(const std::string &ttop, const std::string &ttype, const std::string &ttime,
    const std::string &tid, const std::string &txh)
{
    sLabel1->setText(QString::fromStdString(ttop));
    sLabel2->setText(QString::fromStdString(ttype + " " + ttime));
    Edit1->setText(QString::fromStdString(tid));
    Edit2->setText(QString::fromStdString(txh));
}

void NotifyWindow::showOnTop()
{
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
}

bool NotifyWindow::isOneTime() const
{
    return Edit2->text() == QStringLiteral("1");
}

std::string NotifyWindow::title() const
{
    return sLabel1->text().mid(4).toStdString();
}

bool NotifyWindow::startSound(const std::string &soundFile)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(soundFile, error))
        return false;
    m_context.mediaPlayer1->play(QString::fromStdString(soundFile));
    return true;
}

bool NotifyWindow::expireTask()
{
    return tockly::ExpireTask(m_context.table(), *m_context.grid, Edit1->text().toStdString());
}

bool NotifyWindow::snooze(const std::function<tockly::TaskRecord(const tockly::DateTime &)> &copyAt, Insert insert)
{
    tockly::TaskTable *table = m_context.table();
    if (table == nullptr)
        return false;
    const auto &delay = tockly::kSnoozeDelays.at(static_cast<std::size_t>(sComboBox1->currentIndex()));
    const tockly::DateTime moment = tockly::SnoozeMoment(m_context.clock->now(), delay);
    if (isOneTime()) {
        // A failed expiry does not stop the copy: the reminder must come again.
        try {
            table->Expire(tockly::ReadInteger<std::int64_t>(Edit1->text().toStdString()));
        } catch (const tockly::DatabaseError &) {
        } catch (const tockly::ConversionError &) {
        }
    }
    try {
        (table->*insert)(copyAt(moment));
    } catch (const tockly::DatabaseError &) {
        return false;
    }
    // The copy is written; a failing reload leaves the grid to the next one.
    try {
        m_context.grid->AddMaingrid(*table);
    } catch (const tockly::DatabaseError &) {
    }
    return true;
}

void NotifyWindow::reject()
{
    close();
}

void NotifyWindow::closeEvent(QCloseEvent *event)
{
    // Not QDialog's: it would call reject() again.
    event->accept();
}
