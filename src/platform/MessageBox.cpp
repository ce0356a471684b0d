#include "platform/MessageBox.h"

#include <memory>

#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

std::function<void(const QString &)> &recorder()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

bool &recordedAnswer()
{
    static bool yes = false;
    return yes;
}

QMessageBox *makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    auto *box = new QMessageBox(icon, QStringLiteral("Tockly2011"), text, QMessageBox::NoButton, parent);
    box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    return box;
}

void show(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    if (recorder()) {
        recorder()(text);
        return;
    }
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
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    return box;
}

bool MessageBox::Ask(QWidget *parent, const QString &text)
{
    if (recorder()) {
        recorder()(text);
        return recordedAnswer();
    }
    const std::unique_ptr<QMessageBox> box{
        new QMessageBox(QMessageBox::Question, QStringLiteral("Tockly2011"), text, QMessageBox::NoButton, parent)};
    QPushButton *yes = box->addButton(QStringLiteral("是"), QMessageBox::YesRole);
    box->setDefaultButton(box->addButton(QStringLiteral("否"), QMessageBox::NoRole));
    box->exec();
    return box->clickedButton() == yes;
}

void MessageBox::setAnswer(bool yes)
{
    recordedAnswer() = yes;
}

void MessageBox::setRecorder(std::function<void(const QString &)> recorder_)
{
    recorder() = std::move(recorder_);
}

}  // namespace platform
