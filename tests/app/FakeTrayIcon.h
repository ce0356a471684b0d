/*
 * A test double of the platform tray: setup, show and hide only record their arguments in public
 * fields for tests to read back, and doubleClick replays the stored handler.
 */
#pragma once

#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/TrayIcon.h"

namespace tockly::test {

// A tray that may or may not exist, and remembers what it was asked to show.
class FakeTrayIcon final : public platform::TrayIcon {
public:
    // What available() reports; a test sets it false to act as a desktop without a tray.
    bool isAvailable{true};
    QString toolTip;
    QMenu *menu{nullptr};
    bool hasIcon{false};
    bool shown{false};
    QList<QPair<QString, QString>> balloons;  // title, text

    bool available() const override { return isAvailable; }
    void setup(const QIcon &icon, const QString &toolTip_, QMenu *menu_, std::function<void()> onDoubleClick) override
    {
        hasIcon = !icon.isNull();
        toolTip = toolTip_;
        menu = menu_;
        m_onDoubleClick = std::move(onDoubleClick);
    }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool visible() const override { return shown; }
    void showBalloon(const QString &title, const QString &text) override { balloons.append({title, text}); }

    // Needs setup to have run first: calling an empty std::function throws std::bad_function_call.
    void doubleClick() { m_onDoubleClick(); }

private:
    std::function<void()> m_onDoubleClick;
};

}  // namespace tockly::test
