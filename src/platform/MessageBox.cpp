/*
 * Shows the program's message boxes, all titled alike and widened to fit that title. When a test
 * has installed a recorder, each text goes to the recorder instead and no dialog appears. The
 * recorder and answerer live in function-local statics shared by every call. Ask consults the
 * answerer only while a recorder is set.
 */
#include "platform/MessageBox.h"

#include <memory>

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace platform {

namespace {

std::function<void(const QString &)> &recorder()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

std::function<bool()> &answerer()
{
    static std::function<bool()> instance;
    return instance;
}

const QString kTitle = QStringLiteral("Tockly2011");

// A short text makes a narrow box, whose title the window manager clips:
// the box is kept as wide as the title with room for its frame's buttons.
void keepTitleWhole(QMessageBox *box)
{
    // The window menu's icon and the close button, with the frame's margins.
    constexpr int kFrameRoom = 150;
    // Example: a title 80 pixels wide in the box's font gives a spacer 230 pixels wide.
    const int width = box->fontMetrics().horizontalAdvance(kTitle) + kFrameRoom;
    // The spacer takes a new row spanning every column, so it widens the grid without moving the
    // text or buttons; a box whose layout is not a grid is left as it is.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0,
                      1, grid->columnCount());
}

QMessageBox *makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    auto *box = new QMessageBox(icon, kTitle, text, QMessageBox::NoButton, parent);
    box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    keepTitleWhole(box);
    return box;
}

void show(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    if (recorder()) {
        recorder()(text);
        return;
    }
    // exec() blocks until answered, and the unique_ptr then deletes the box.
    const std::unique_ptr<QMessageBox> box{makeBox(parent, icon, text)};
    box->exec();
}

}  // namespace

void MessageBox::ShowMessage(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::NoIcon, text);
}

void MessageBox::ShowError(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Critical, text);
}

QWidget *MessageBox::ShowErrorWithoutWaiting(QWidget *parent, const QString &text)
{
    if (recorder()) {
        recorder()(text);
        return nullptr;
    }
    QMessageBox *box = makeBox(parent, QMessageBox::Critical, text);
    // The caller gets the box back but does not own it: closing the box deletes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

bool MessageBox::Ask(QWidget *parent, const QString &question, Preferred preferred)
{
    if (recorder()) {
        recorder()(question);
        // With no answerer set, a recorded question counts as answered "否".
        return answerer() && answerer()();
    }
    const std::unique_ptr<QMessageBox> box{
        new QMessageBox(QMessageBox::Question, kTitle, question, QMessageBox::NoButton, parent)};
    QPushButton *yes = box->addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton *no = box->addButton(QStringLiteral("否"), QMessageBox::NoRole);
    box->setDefaultButton(preferred == Preferred::Yes ? yes : no);
    box->setEscapeButton(no);
    keepTitleWhole(box.get());
    box->exec();
    // Escape and the close button act through the escape button, so only a click on "是", or Enter
    // with Yes preferred, gives true.
    return box->clickedButton() == yes;
}

void MessageBox::setAnswerer(std::function<bool()> answer)
{
    answerer() = std::move(answer);
}

void MessageBox::setRecorder(std::function<void(const QString &)> recorder_)
{
    recorder() = std::move(recorder_);
}

}  // namespace platform
