#include "notify/ReminderPopup.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/TaskEditor.h"
#include "lunar/DateText.h"
#include "platform/SoundPlayer.h"
#include "store/IntegerText.h"
#include "scheduler/Snooze.h"
#include "store/TaskKinds.h"
#include "store/TaskRow.h"
#include "store/TaskTable.h"

namespace {

constexpr int kClientHeight = 338;

// The kinds a popup serves, found by their tag anywhere in the first line, in this order.
struct KindTag {
    std::string_view tag;
    int kindNumber;
};
constexpr std::array<KindTag, 3> kKindTags{{
    {"[闹钟]", 1},
    {"[日程]", 0},
    {"[计时]", 4},
}};

bool LineHasTag(const QString &line, const KindTag &kind)
{
    return line.contains(QString::fromUtf8(kind.tag.data(), static_cast<qsizetype>(kind.tag.size())));
}

// The first kind whose tag the line holds.
std::optional<tockly::TaskKind> KindOfLine(const QString &line)
{
    for (const KindTag &kind : kKindTags) {
        if (LineHasTag(line, kind))
            return tockly::KindFromNumber(kind.kindNumber);
    }
    return std::nullopt;
}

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

void ReminderPopup::fill(const std::string &heading, const std::string &dateKind, const std::string &dueText,
    const std::string &memo, const std::string &id, const std::string &repeatCode)
{
    fillTask(heading, dateKind, dueText, id, repeatCode);
    memoLabel->setText(QString::fromStdString(memo));
}

void ReminderPopup::showReminder(const std::string &soundFile)
{
    startSound(soundFile);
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
    // Every list whose tag the line holds: a title may carry another kind's tag.
    for (const KindTag &kind : kKindTags) {
        if (LineHasTag(headingLabel->text(), kind))
            context().reopenKindList(kind.kindNumber);
    }
    close();
}

void ReminderPopup::onChange()
{
    const std::optional<tockly::TaskKind> kind = KindOfLine(headingLabel->text());
    tockly::TaskTable *table = context().table();
    TaskEditor *editor = kind ? context().editor(tockly::KindNumber(*kind)) : nullptr;
    if (table == nullptr || editor == nullptr)
        return;
    try {
        // A task deleted while the popup was open leaves it open.
        const std::optional<tockly::TaskRecord> task
            = table->ReadTask(tockly::ReadInteger<std::int64_t>(taskIdField->text().toStdString()));
        if (!task)
            return;
        editor->loadForChange(tockly::TaskFromRecord(*task));
    } catch (const tockly::DatabaseError &) {
        return;
    } catch (const tockly::ConversionError &) {
        return;
    }
    // The sound goes on; the editor's "取消" stops it. The editor waits in its
    // own loop only after this handler has returned.
    close();
    QMetaObject::invokeMethod(editor, [editor] { editor->exec(); }, Qt::QueuedConnection);
}

void ReminderPopup::onSnooze()
{
    const std::optional<tockly::TaskKind> kind = KindOfLine(headingLabel->text());
    if (!kind)
        return;
    tockly::Task snoozed;
    snoozed.kind = kind;
    snoozed.title = title();
    snoozed.memo = memoLabel->text().toStdString();
    const auto copyAt = [&snoozed](const tockly::DateTime &moment) { return tockly::SnoozeCopy(snoozed, moment); };
    // The sound plays on to its end; the copy shows in its kind's list when that is next loaded.
    if (snooze(copyAt))
        close();
}
