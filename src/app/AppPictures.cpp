/*
 * Draws the program's two icons in code from one clock face. The face is drawn on a 64-unit grid,
 * scaled down to five pixmap sizes and gathered into one QIcon; the two icons differ only in the
 * rim colour they pass in.
 */
#include "app/AppPictures.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A round clock face with its hands at ten past ten, in the colour of `rim`.
QIcon clockFace(const QColor &rim)
{
    QIcon icon;
    // Each size goes into the same icon, so Qt can pick the closest pixmap for the title bar,
    // taskbar or tray.
    for (const int size : {16, 22, 32, 48, 64}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the 64-unit drawing onto the pixmap: at 16 px the factor is 0.25, so the rim from 3
        // to 61 lands at 0.75 to 15.25.
        painter.scale(size / 64.0, size / 64.0);
        painter.setPen(QPen(rim.darker(140), 3));
        painter.setBrush(rim);
        painter.drawEllipse(QRectF(3, 3, 58, 58));
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(10, 10, 44, 44));
        painter.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(32, 32), QPointF(22, 22));
        painter.setPen(QPen(QColor(40, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(32, 32), QPointF(45, 20));
        // Painting must end before the pixmap is handed to the icon, because the painter still
        // works on it until then.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

}  // namespace

QIcon WindowPicture()
{
    return clockFace(QColor(52, 120, 200));
}

QIcon TrayPicture()
{
    return clockFace(QColor(230, 120, 30));
}
