/*
 * Paints the note's panel as an antialiased rounded shape filled with a four-stop vertical
 * gradient, with a bold caption strip along the top, and keeps mouse presses to itself. outline()
 * is the same path the painting fills and strokes.
 */
#include "note/NotePanel.h"

#include <iterator>

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kCaption = QStringLiteral("    今日日程");
constexpr int kCaptionHeight = 20;

struct GradientStop {
    QColor colour;
    int opacity;  // of 255
};

// Upper half from the first to the second, lower (mirror) half from the third to the fourth.
const GradientStop kStops[] = {
    {QColor(233, 241, 250), 221},
    {QColor(199, 216, 237), 233},
    {QColor(199, 216, 237), 221},
    {QColor(231, 242, 255), 227},
};
const QColor kBorder(141, 178, 227);
const QColor kCaptionColour(21, 66, 139);

}  // namespace

NotePanel::NotePanel(bool translucent, QWidget *parent) : QWidget(parent), m_translucent{translucent}
{
    setObjectName(QStringLiteral("AdvSmoothPanel1"));
}

QPainterPath NotePanel::outline() const
{
    QPainterPath path;
    // The half-pixel inset puts the 1-pixel border stroke on whole pixels, so it is not cut off at
    // the widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    return path;
}

void NotePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    constexpr qreal kHalf = 0.5;
    // The second and third stops lie 1e-6 apart, so the lower half starts from its own stop
    // instead of continuing the upper half's blend.
    const qreal positions[] = {0, kHalf, kHalf + 1e-6, 1};
    for (std::size_t stop = 0; stop < std::size(kStops); ++stop) {
        QColor colour = kStops[stop].colour;
        colour.setAlpha(m_translucent ? kStops[stop].opacity : 255);
        gradient.setColorAt(positions[stop], colour);
    }
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(gradient);
    painter.drawPath(outline());

    QFont captionFont = font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(kCaptionColour);
    painter.drawText(QRect(0, 0, width(), kCaptionHeight), Qt::AlignLeft | Qt::AlignVCenter, kCaption);
}

void NotePanel::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps Qt from passing it on to the parent widget.
    event->accept();
}
