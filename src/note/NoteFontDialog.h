#pragma once

// The note's "文字设置" dialog: face, size and styles as Qt's font dialog
// offers them, and the text colour beside them, confirmed together.

#include <optional>

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

class NoteFontDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoteFontDialog)

public:
    struct Choice {
        QFont font;
        QColor colour;
    };

    NoteFontDialog(const QFont &font, const QColor &colour, QWidget *parent);

    // Runs the dialog; nothing when the user cancels.
    static std::optional<Choice> choose(const QFont &font, const QColor &colour, QWidget *parent);

private:
    void onChooseColour();
    void showColour();

    QFontDialog *const m_fontChooser;
    QPushButton *const m_colourButton;
    QColor m_colour;
};
