// The popups as a screen reader reads them: each text says what it is, the
// snooze chooser (named by its current delay, as Qt names a combo box on
// Linux) says what it chooses, the answers have names.

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "NotifyHarness.h"
#include "notify/ReminderPopup.h"
#include "notify/ShutdownWarning.h"
#include "store/TaskRow.h"

using namespace tockly;
using namespace tockly::test;
using namespace Qt::StringLiterals;

namespace {

QString said(QWidget *widget, QAccessible::Text text)
{
    return QAccessible::queryAccessibleInterface(widget)->text(text);
}

// Name then description of each text and input, in the window's order.
QStringList namesOf(NotifyWindow &window)
{
    QStringList names;
    for (QWidget *widget : std::initializer_list<QWidget *>{window.headingLabel, window.dueLabel, window.memoLabel,
                                                            window.snoozeChooser, window.snoozeButton})
        names << said(widget, QAccessible::Name) + u" | "_s + said(widget, QAccessible::Description);
    return names;
}

}  // namespace

class PopupNamesTest final : public QObject {
    Q_OBJECT

private slots:
    void theReminderPopupSaysWhatEachTextIs()
    {
        NotifyHarness harness;
        ReminderPopup popup(harness.context, nullptr);
        TaskRecord task = tockly::test::Task("闹钟", "起床", "1", "2011-12-31", "23:58:00", "阳历", "带上钥匙");
        task.id = 7;
        popup.fill(TaskFromRecord(task));
        popup.show();
        QCOMPARE(namesOf(popup), QStringList({u"[闹钟]起床 | 提醒的任务"_s, u"阳历 2011-12-31 23:58:00 | 到期时间"_s,
                                               u"带上钥匙 | 提醒内容"_s, u"5分钟 | 延时时间：按“延时”后过多久再提醒"_s,
                                               u"延时 | "_s}));
        QCOMPARE(said(popup.doneButton, QAccessible::Name), u"完成"_s);
        QCOMPARE(said(popup.changeButton, QAccessible::Name), u"修改"_s);
    }

    void theShutdownWarningToo()
    {
        NotifyHarness harness;
        ShutdownWarning warning(harness.context, nullptr);
        QCOMPARE(said(warning.snoozeChooser, QAccessible::Description), u"延时时间：按“延时”后过多久再提醒"_s);
        QCOMPARE(said(warning.memoLabel, QAccessible::Description), u"提醒内容"_s);
    }
};

QTEST_MAIN(PopupNamesTest)
#include "PopupNamesTest.moc"
