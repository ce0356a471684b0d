/*
 * Builds a modal dialog with Qt's font chooser on top and a row below holding a colour button and
 * 确定/取消. choose() runs it and returns the chooser's current font and the held colour only on
 * acceptance. The colour is kept in m_colour, changed only through the colour button, and shown as
 * a swatch on that button.
 */
#include "note/NoteFontDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QIcon>
#include <QPixmap>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

NoteFontDialog::NoteFontDialog(const QFont &font, const QColor &colour, QWidget *parent)
    : QDialog(parent),
      m_fontChooser{new QFontDialog(font, this)},
      m_colourButton{new QPushButton(QStringLiteral("颜色..."), this)},
      m_colour{colour}
{
    setObjectName(QStringLiteral("FontDialog1"));
    setWindowTitle(QStringLiteral("字体"));
    // Qt's own font dialog, embedded as a page of this one, without its buttons.
    m_fontChooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Plain widget flags turn the chooser into a child widget, so the layout can place it inside
    // this dialog instead of it opening as a window of its own.
    m_fontChooser->setWindowFlags(Qt::Widget);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_colourButton, &QPushButton::clicked, this, &NoteFontDialog::onChooseColour);

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_colourButton);
    bottomRow->addStretch();
    bottomRow->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fontChooser);
    layout->addLayout(bottomRow);
    showColour();
}

std::optional<NoteFontDialog::Choice> NoteFontDialog::choose(const QFont &font, const QColor &colour, QWidget *parent)
{
    NoteFontDialog dialog(font, colour, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The font comes from the embedded chooser's current selection, since the chooser has no
    // buttons of its own to confirm it.
    return Choice{dialog.m_fontChooser->currentFont(), dialog.m_colour};
}

void NoteFontDialog::onChooseColour()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this, QStringLiteral("颜色"));
    // A cancelled colour dialog returns an invalid colour, so the colour held before stays.
    if (chosen.isValid())
        m_colour = chosen;
    showColour();
}

void NoteFontDialog::showColour()
{
    // Called from the constructor and after each colour pick, so the 16×16 swatch always shows the
    // colour that confirming would return.
    QPixmap swatch(16, 16);
    swatch.fill(m_colour);
    m_colourButton->setIcon(QIcon(swatch));
}
