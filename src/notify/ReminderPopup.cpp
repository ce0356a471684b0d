#include "notify/ReminderPopup.h"

#include <optional>

#include <QLabel>
#include <QPushButton>

#include "lunar/DateText.h"
#include "platform/SoundPlayer.h"
#include "scheduler/Snooze.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace {

constexpr int kClientHeight = 338;

}  // namespace

ReminderPopup::ReminderPopup(const NotifyContext &context, QWidget *parent)
    : NotifyWindow(context, kClientHeight, {{"完成", "修改", "延时"}, {1, 2, 3}}, parent),
      doneButton{answerButton(1)},
      changeButton{answerButton(2)}
{
    setObjectName(QStringLiteral("HintForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(doneButton, &QPushButton::clicked, this, &ReminderPopup::onDone);
    connect(changeButton, &QPushButton::clicked, this, &ReminderPopup::onChange);
    connect(snoozeButton, &QPushButton::clicked, this, &ReminderPopup::onSnooze);
}

void ReminderPopup::fill(const tockly::Task &task)
{
    fillTask(task);
    memoLabel->setText(QString::fromStdString(task.memo));
}

void ReminderPopup::showReminder(const std::string &soundFile, bool onScreen)
{
    startSound(soundFile);
    if (onScreen)
        showOnTop();
}

void ReminderPopup::onDone()
{
    context().reminderPlayer->close();
    // A repeating task stays active for its next time: nothing is written.
    if (!isOneTime()) {
        close();
        return;
    }
    if (!expireTask())
        return;
    close();
}

void ReminderPopup::onChange()
{
    tockly::TaskTable *table = context().table();
    if (table == nullptr || !task().kind)
        return;
    std::optional<tockly::Task> stored;
    try {
        // A task deleted while the popup was open leaves it open.
        stored = table->ReadTask(task().id);
    } catch (const tockly::DatabaseError &) {
        return;
    }
    if (!stored)
        return;
    // The sound goes on; the editor's "取消" stops it.
    close();
    emit changeRequested(*stored);
}

void ReminderPopup::onSnooze()
{
    if (!task().kind)
        return;
    const auto copyAt = [this](const tockly::DateTime &moment) { return tockly::SnoozeCopy(task(), moment); };
    // The sound plays on to its end; the copy shows in its kind's list when that is next loaded.
    if (snooze(copyAt))
        close();
}
