#pragma once

// The note's rounded panel "    今日日程" that holds the text field: a
// vertical gradient with a mirrored lower half, partly see-through, with a
// blue border and its caption along the top.

#include <QPainterPath>
#include <QWidget>

class NotePanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotePanel)

public:
    // `translucent`: the window can show partly see-through pixels; without
    // that the panel paints at full opacity, as a blend with nothing shows black.
    NotePanel(bool translucent, QWidget *parent);

    // The rounded outline in the panel's own coordinates.
    QPainterPath outline() const;

    static constexpr qreal kCornerRadius = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Presses on the panel are its own: the note is not dragged by them.
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_translucent;
};
