/*
 * Turns a label into a clickable link whose clicked signal fires on a left release inside it. Its
 * static helpers pass an address or a mailto: address to the desktop's handler.
 */
#include "web/LinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

LinkLabel::LinkLabel(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    // The skins draw every link alike.
    setProperty("look", QStringLiteral("link"));
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::openAddress(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

void LinkLabel::openMail(const QString &mailAddress)
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + mailAddress));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the label, after dragging away, or with another button emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
