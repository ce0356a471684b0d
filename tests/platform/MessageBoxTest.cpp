// The program's message boxes as the user meets them: a short message keeps
// its title whole, and a question is answered by its buttons and keys.

#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

// Runs `answer` on the box `show` opens, once it is on the screen.
void onTheBox(const std::function<void(QMessageBox &)> &answer, const std::function<void()> &show)
{
    QTimer::singleShot(0, [answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        answer(*box);
    });
    show();
}

QAbstractButton *button(QMessageBox &box, const QString &caption)
{
    for (QAbstractButton *candidate : box.buttons())
        if (candidate->text() == caption)
            return candidate;
    return nullptr;
}

}  // namespace

class MessageBoxTest final : public QObject {
    Q_OBJECT

private slots:
    // "已导出 0 个任务。" alone would make a box narrower than its title.
    void aShortMessageKeepsItsTitleWhole()
    {
        int width = 0;
        int titleWidth = 0;
        onTheBox(
            [&](QMessageBox &box) {
                width = box.width();
                titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle());
                button(box, u"确定"_s)->click();
            },
            [] { platform::MessageBox::ShowMessage(nullptr, u"已导出 0 个任务。"_s); });
        QVERIFY2(width >= titleWidth + 150, qPrintable(u"%1 for a title of %2"_s.arg(width).arg(titleWidth)));
    }

    void aQuestionIsAnsweredByItsButtonsAndKeys_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("yes");
        QTest::newRow("是") << u"是"_s << true;
        QTest::newRow("否") << u"否"_s << false;
        QTest::newRow("Enter: the default") << u"Enter"_s << true;
        QTest::newRow("Escape") << u"Escape"_s << false;
    }

    void aQuestionIsAnsweredByItsButtonsAndKeys()
    {
        QFETCH(QString, answer);
        QFETCH(bool, yes);
        bool answered = !yes;
        QString text;
        onTheBox(
            [&](QMessageBox &box) {
                text = box.text();
                if (answer == u"Enter"_s)
                    QTest::keyClick(&box, Qt::Key_Return);
                else if (answer == u"Escape"_s)
                    QTest::keyClick(&box, Qt::Key_Escape);
                else
                    button(box, answer)->click();
            },
            [&] { answered = platform::MessageBox::Ask(nullptr, u"确定删除“开会”？"_s); });
        QCOMPARE(text, u"确定删除“开会”？"_s);
        QCOMPARE(answered, yes);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
