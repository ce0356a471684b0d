#pragma once

// "关于我们": the program's name, the version of the running program, the
// maker's site (its host name, which opens the home page) and its two mail
// addresses as links.

#include <functional>

#include <QDialog>

class LinkLabel;
class QLabel;

class AboutDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutDialog)

public:
    // `versionText` is asked again at each showing.
    explicit AboutDialog(std::function<QString()> versionText, QWidget *parent = nullptr);
    ~AboutDialog() override;

    QLabel *const versionLabel;
    LinkLabel *const siteLink;
    LinkLabel *const serviceLink;
    LinkLabel *const businessLink;

protected:
    void showEvent(QShowEvent *event) override;

private:
    const std::function<QString()> m_versionText;
};
