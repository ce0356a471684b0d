/*
 * Shows the tasks whose reminders were missed in one stay-on-top dialog that grows as new batches
 * arrive. add() merges each batch into m_entries by task id, then showEntries() rebuilds the
 * scroll area's contents. entryWidget() makes one frame per entry and records that entry's "完成"
 * button, or nullptr, in m_doneButtons at the same index. onDone() expires the task through the
 * shared writer and drops its entry. Closing stops the sound and empties the list, so the next
 * add() starts a fresh one.
 */
#include "notify/MissedRemindersWindow.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "engine/TaskWrites.h"
#include "platform/SoundPlayer.h"
#include "store/TaskRow.h"

namespace {

constexpr int kWindowWidth = 420;
constexpr int kWindowHeight = 480;

// Only this case gets a "完成" button in entryWidget().
bool HasDone(const tockly::MissedReminder &entry)
{
    // A repeating task stays active for its next time; only a one-time reminder is answered.
    return entry.replayable && entry.task.repeat == tockly::Repeat::Once;
}

// "2011-11-03 09:00:00", with how often when more than once.
QString DueLine(const tockly::MissedReminder &entry)
{
    QString line = QString::fromStdString(tockly::FormatDateTime(entry.moment));
    // For example, times 3 appends the count 3; a single miss shows only the moment.
    if (entry.times > 1)
        line += QStringLiteral("（共 %1 次）").arg(entry.times);
    if (!entry.replayable)
        line += QStringLiteral("　未执行");
    return line;
}

}  // namespace

MissedRemindersWindow::MissedRemindersWindow(const NotifyContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      closeButton{new QPushButton(QStringLiteral("知道了"), this)},
      m_context{context},
      m_scroll{new QScrollArea(this)}
{
    setObjectName(QStringLiteral("MissedForm"));
    setWindowTitle(QStringLiteral("错过的提醒"));
    resize(kWindowWidth, kWindowHeight);
    // It comes up by itself while the user may be typing elsewhere.
    setAttribute(Qt::WA_ShowWithoutActivating);
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto *window = new QVBoxLayout(this);
    window->addWidget(new QLabel(QStringLiteral("以下任务到期时未能提醒："), this));
    window->addWidget(m_scroll, 1);
    window->addLayout(buttons);
}

void MissedRemindersWindow::add(const std::vector<tockly::MissedReminder> &missed, const std::string &soundFile)
{
    if (missed.empty())
        return;
    // The new batch comes first and older entries follow it. For example, if id 7 is listed with
    // times 2 and arrives again with times 1, it becomes one entry with times 3 at its place in
    // the new batch.
    std::vector<tockly::MissedReminder> entries = missed;
    for (const tockly::MissedReminder &listed : m_entries) {
        const auto again = std::ranges::find(
            entries, listed.task.id, [](const tockly::MissedReminder &entry) { return entry.task.id; });
        if (again != entries.end())
            again->times += listed.times;
        else
            entries.push_back(listed);
    }
    m_entries = std::move(entries);
    showEntries();
    // An open window is only raised, so the sound is not started again for later batches.
    if (isVisible()) {
        raise();
        return;
    }
    // Using the error_code overload makes a failed check return false instead of throwing.
    std::error_code error;
    // A missing sound file leaves it silent, as in the popups.
    if (std::filesystem::is_regular_file(soundFile, error))
        m_context.reminderPlayer->play(QString::fromStdString(soundFile));
    show();
    raise();
}

QPushButton *MissedRemindersWindow::doneButton(int index) const
{
    // The index follows entries() because both vectors are filled in one pass; at() throws for an
    // index outside them.
    return m_doneButtons.at(static_cast<std::size_t>(index));
}

void MissedRemindersWindow::showEntries()
{
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    // Cleared first so that entryWidget() pushes buttons in the same order as m_entries.
    m_doneButtons.clear();
    for (const tockly::MissedReminder &entry : m_entries)
        rows->addWidget(entryWidget(entry));
    rows->addStretch(1);
    // The old list goes once the click that may have asked for this is over.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(list);
}

QWidget *MissedRemindersWindow::entryWidget(const tockly::MissedReminder &entry)
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("missedEntry"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *heading = new QLabel(QString::fromStdString(tockly::TaskHeading(entry.task)), frame);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    QPushButton *done = nullptr;
    if (HasDone(entry)) {
        done = new QPushButton(QStringLiteral("完成"), frame);
        done->setAutoDefault(false);
        // Captures the id rather than the entry, because m_entries is replaced or reordered before
        // a later click.
        connect(done, &QPushButton::clicked, this, [this, id = entry.task.id] { onDone(id); });
        top->addWidget(done);
    }
    // Pushed even when null, which keeps m_doneButtons index-aligned with m_entries.
    m_doneButtons.push_back(done);

    auto *lines = new QVBoxLayout(frame);
    lines->setContentsMargins(8, 6, 8, 6);
    lines->setSpacing(4);
    lines->addLayout(top);
    lines->addWidget(new QLabel(DueLine(entry), frame));
    if (!entry.task.memo.empty()) {
        auto *memo = new QLabel(QString::fromStdString(entry.task.memo), frame);
        memo->setWordWrap(true);
        lines->addWidget(memo);
    }
    // Programs and shutdowns are only told about: greyed, nothing to answer.
    frame->setEnabled(entry.replayable);
    return frame;
}

void MissedRemindersWindow::onDone(std::int64_t id)
{
    const auto entry = std::ranges::find(m_entries, id, [](const tockly::MissedReminder &listed) { return listed.task.id; });
    // If the expiry fails, the entry and its button stay as they are and the user can try again.
    if (entry == m_entries.end() || !m_context.writes->expire(id, entry->task.kind))
        return;
    // The erased entry's button belongs to the list that showEntries() replaces.
    m_entries.erase(entry);
    if (m_entries.empty())
        close();
    else
        showEntries();
}

// Escape takes the same path as the close button, through closeEvent().
void MissedRemindersWindow::reject()
{
    close();
}

void MissedRemindersWindow::closeEvent(QCloseEvent *event)
{
    m_context.reminderPlayer->close();
    // Rebuilding with no entries leaves an empty list behind the hidden window.
    m_entries.clear();
    showEntries();
    event->accept();
}
