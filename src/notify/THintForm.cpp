#include "notify/THintForm.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/TEditorForm.h"
#include "lunar/DateText.h"
#include "platform/SoundPlayer.h"
#include "scheduler/IntegerText.h"
#include "scheduler/Snooze.h"
#include "store/TaskKinds.h"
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

std::optional<tockly::TaskKind> KindOfLine(const QString &line)
{
    for (const KindTag &kind : kKindTags) {
        if (line.contains(QString::fromUtf8(kind.tag.data(), static_cast<qsizetype>(kind.tag.size()))))
            return tockly::KindByNumber(kind.kindNumber);
    }
    return std::nullopt;
}

}  // namespace

THintForm::THintForm(const NotifyContext &context, QWidget *parent)
    : NotifyWindow(context, kClientHeight, {{"完成", "修改", "延时"}, {1, 2, 3}}, parent)
{
    setObjectName(QStringLiteral("HintForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(Button1, &QPushButton::clicked, this, &THintForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &THintForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &THintForm::Button3Click);
}

void THintForm::Fill(const std::string &ttop, const std::string &ttype, const std::string &ttime,
    const std::string &tmemo, const std::string &tid, const std::string &txh)
{
    fillTask(ttop, ttype, ttime, tid, txh);
    sLabel3->setText(QString::fromStdString(tmemo));
}

void THintForm::ShowReminder(const std::string &soundFile)
{
    startSound(soundFile);
    showOnTop();
}

void THintForm::Button1Click()
{
    context().mediaPlayer1->close();
    // A repeating task stays active for its next time: nothing is written.
    if (!isOneTime()) {
        close();
        return;
    }
    if (!expireTask())
        return;
    if (const std::optional<tockly::TaskKind> kind = KindOfLine(sLabel1->text()))
        context().reopenKindList(kind->number);
    close();
}

void THintForm::Button2Click()
{
    const std::optional<tockly::TaskKind> kind = KindOfLine(sLabel1->text());
    tockly::TaskTable *table = context().table();
    TEditorForm *editor = kind ? context().editor(kind->number) : nullptr;
    if (table == nullptr || editor == nullptr)
        return;
    try {
        // A task deleted while the popup was open leaves it open.
        const std::optional<tockly::TaskRecord> task
            = table->ReadTask(tockly::ReadInteger<std::int64_t>(Edit1->text().toStdString()));
        if (!task)
            return;
        editor->LoadForChange(*task);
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

void THintForm::Button3Click()
{
    const std::optional<tockly::TaskKind> kind = KindOfLine(sLabel1->text());
    if (!kind)
        return;
    const std::string memo = sLabel3->text().toStdString();
    const auto copyAt = [&](const tockly::DateTime &moment) {
        return tockly::SnoozeCopy(std::string(kind->tasktype), title(), memo, moment);
    };
    // The sound plays on to its end; the copy shows in its kind's list when that is next loaded.
    if (snooze(copyAt, &tockly::TaskTable::InsertReminder))
        close();
}
