/*
 * Builds a modal dialog of seven radio buttons in one exclusive group, six of them with a picture
 * of their skin beside them in a two-column grid and the seventh across the row below. The
 * pictures are rendered once, at the first showing, from the engine's sheet for each name. Each
 * showing then checks the button whose name equals the stored Style value. A mouse release on a
 * picture checks its button through the event filter. On "确定" the checked name is written to the
 * settings file first and handed to the engine only once that write has succeeded.
 */
#include "settings/SkinChooser.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "config/ConfigFiles.h"
#include "platform/MessageBox.h"
#include "settings/SkinEngine.h"
#include "settings/SkinPreview.h"

namespace {

// The choices stand in two columns, row by row; the seventh below them.
constexpr int kColumns = 2;

}  // namespace

// Index i names button i and, for the first six, preview i. The seventh name is empty, so
// chosenName gives the same empty string whether the seventh button or no button is checked.
const std::array<SkinChooser::Skin, 7> SkinChooser::kSkins{{
    {"sRadioButton1", "天空", "air"},
    {"sRadioButton2", "北京", "beijing"},
    {"sRadioButton3", "海水", "UnderWater"},
    {"sRadioButton4", "Vista", "Vista"},
    {"sRadioButton5", "丝带", "WLM"},
    {"sRadioButton6", "黑亮", "WMP11"},
    {"sRadioButton7", "系统默认风格", ""},
}};

SkinChooser::SkinChooser(const tockly::ConfigFiles &config, const SkinEngine &engine, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      okButton{new QPushButton(QStringLiteral("确定"), this)},
      closeButton{new QPushButton(QStringLiteral("关闭"), this)},
      m_config{config},
      m_engine{engine},
      m_group{new QButtonGroup(this)}
{
    setObjectName(QStringLiteral("StylesetForm"));
    setWindowTitle(QStringLiteral("个性皮肤"));
    setModal(true);
    okButton->setObjectName(QStringLiteral("Button1"));
    closeButton->setObjectName(QStringLiteral("Button2"));
    // The group is exclusive by default, so each setChecked from a preview click or from showEvent
    // unchecks whichever button was checked before.
    for (std::size_t index = 0; index < kSkins.size(); ++index) {
        auto *button = new QRadioButton(QString::fromUtf8(kSkins[index].caption), this);
        button->setObjectName(QString::fromLatin1(kSkins[index].objectName));
        m_group->addButton(button);
        m_buttons[index] = button;
    }
    // m_previews has six slots, so only the six skins get a picture and the seventh button stands
    // alone.
    for (std::size_t index = 0; index < m_previews.size(); ++index) {
        auto *preview = new QLabel(this);
        preview->setObjectName(QStringLiteral("Image%1").arg(index + 1));
        preview->setFixedSize(kPreviewSize);
        m_previews[index] = preview;
    }
    buildLayout();
    connect(okButton, &QPushButton::clicked, this, &SkinChooser::onOk);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

SkinChooser::~SkinChooser() = default;

void SkinChooser::buildLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(18, 16, 18, 12);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(12);
    for (std::size_t index = 0; index < m_previews.size(); ++index) {
        auto *cell = new QHBoxLayout;
        cell->setSpacing(6);
        m_buttons[index]->setMinimumWidth(64);
        cell->addWidget(m_buttons[index]);
        cell->addWidget(m_previews[index]);
        // The row is index / kColumns and the column is index % kColumns; for example, index 5
        // goes to row 2, column 1.
        grid->addLayout(cell, static_cast<int>(index) / kColumns, static_cast<int>(index) % kColumns);
        // A click on the picture chooses it too.
        m_previews[index]->installEventFilter(this);
        m_previews[index]->setCursor(Qt::PointingHandCursor);
    }
    // With six previews and two columns this is 3, so the standard-look button spans row 3 and the
    // OK and close buttons take row 4.
    const int below = static_cast<int>(m_previews.size()) / kColumns;
    grid->addWidget(m_buttons.back(), below, 0, 1, kColumns);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {okButton, closeButton}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    grid->addLayout(buttons, below + 1, 0, 1, kColumns);
    // Taken after the whole layout is built, so the dialog is fixed at exactly the size its
    // contents ask for.
    setFixedSize(sizeHint());
}

bool SkinChooser::eventFilter(QObject *watched, QEvent *event)
{
    // Only the release checks a button, and every event still goes on to QDialog::eventFilter, so
    // the labels' own handling is kept.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t index = 0; index < m_previews.size(); ++index) {
            if (watched == m_previews[index])
                m_buttons[index]->setChecked(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SkinChooser::renderPreviews()
{
    // Each call styles and grabs a whole offscreen sample, which is why this runs only once,
    // guarded by m_previewsRendered.
    for (std::size_t index = 0; index < m_previews.size(); ++index)
        m_previews[index]->setPixmap(RenderSkinPreview(m_engine.styleSheet(kSkins[index].name), kPreviewSize));
    m_previewsRendered = true;
}

void SkinChooser::showEvent(QShowEvent *event)
{
    if (!m_previewsRendered)
        renderPreviews();
    const std::string stored = m_config.read(tockly::keys::Style);
    // Only the six named skins are compared, so a stored name matching none of them, the empty one
    // included, leaves the checks as they were.
    for (std::size_t index = 0; index < m_previews.size(); ++index) {
        if (stored == kSkins[index].name)
            m_buttons[index]->setChecked(true);
    }
    QDialog::showEvent(event);
}

std::string SkinChooser::chosenName() const
{
    // If none of the six is checked, the empty name results, which the engine turns into the
    // standard look alone.
    for (std::size_t index = 0; index < m_previews.size(); ++index) {
        if (m_buttons[index]->isChecked())
            return kSkins[index].name;
    }
    return {};
}

void SkinChooser::onOk()
{
    const std::string name = chosenName();
    // The look changes only with the file: what shows now is what the next start shows.
    try {
        m_config.write(tockly::keys::Style, name);
    } catch (const tockly::ConfigError &error) {
        platform::MessageBox::ShowError(this, QString::fromStdString(error.what()));
        return;
    }
    // Reached only after a successful write, so the look shown always matches the stored name.
    m_engine.apply(name);
    accept();
}
