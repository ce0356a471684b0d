#pragma once

// A small picture of a skin: a sample of the controls the windows use (tabs,
// a grid with its header, buttons, a radio button, a check box, a status bar),
// styled with the skin's sheet and drawn offscreen, so that a preview always
// shows the skin as it is.

#include <QPixmap>
#include <QSize>
#include <QString>

QPixmap RenderSkinPreview(const QString &styleSheet, QSize size);
