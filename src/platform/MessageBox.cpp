#include "platform/MessageBox.h"

#include <QMessageBox>

namespace platform {

namespace {

std::function<void(const QString &)> &recorder()
{
    static std::function<void(const QString &)> instance;
    return instance;
}

void show(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    if (recorder()) {
        recorder()(text);
        return;
    }
    QMessageBox box(icon, QStringLiteral("Tockly2011"), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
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

void MessageBox::setRecorder(std::function<void(const QString &)> recorder_)
{
    recorder() = std::move(recorder_);
}

}  // namespace platform
