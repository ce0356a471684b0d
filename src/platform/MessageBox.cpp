#include "platform/MessageBox.h"

#include <memory>

#include <QMessageBox>

namespace platform {

namespace {

std::function<void(const QString &)> &recorder()
{
    static std::function<void(const QString &)> instance;
    return instance;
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

void MessageBox::setRecorder(std::function<void(const QString &)> recorder_)
{
    recorder() = std::move(recorder_);
}

}  // namespace platform
