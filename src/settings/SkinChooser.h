#pragma once

// The dialog "个性皮肤": seven choices, the six skins with their previews and
// the standard look ("系统默认风格"). "确定" restyles every window at once
// and stores the name as Style in section System of the main settings file.

#include <array>
#include <string>

#include <QDialog>
#include <QSize>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class SkinEngine;

namespace tockly {
class ConfigFiles;
}

class SkinChooser final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SkinChooser)

public:
    struct Skin {
        const char *objectName;  // of the radio button
        const char *caption;
        const char *name;  // handed to the skin engine and stored
    };
    // In the dialog's order; the seventh has no skin file and no preview.
    static const std::array<Skin, 7> kSkins;
    static constexpr QSize kPreviewSize{173, 81};

    SkinChooser(const tockly::ConfigFiles &config, const SkinEngine &engine, QWidget *parent);
    ~SkinChooser() override;

    // By the order of kSkins.
    const std::array<QRadioButton *, 7> &skinButtons() const { return m_buttons; }
    const std::array<QLabel *, 6> &previews() const { return m_previews; }
    QPushButton *const okButton;     // "确定"
    QPushButton *const closeButton;  // "关闭"

    // "确定": the checked skin (none of the six: the standard look) to the
    // engine, then to the settings file, then closes. A settings file that
    // cannot be written is reported and keeps the dialog open.
    void onOk();

protected:
    // Checks the stored skin's button (default "beijing"); a name no button
    // has, the empty one included, leaves the buttons as they were.
    void showEvent(QShowEvent *event) override;
    // A click on a preview checks its skin's button.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void renderPreviews();
    std::string chosenName() const;

    const tockly::ConfigFiles &m_config;
    const SkinEngine &m_engine;
    QButtonGroup *const m_group;
    std::array<QRadioButton *, 7> m_buttons{};
    std::array<QLabel *, 6> m_previews{};
    bool m_previewsRendered{false};
};
