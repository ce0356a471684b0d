#pragma once

// Keeps a window's web panels only while someone can see the window: they
// are made a moment after each showing of the window (so the web engine never
// delays its first frame), and released when it is hidden, so
// that a window in the tray or closed holds no page, and with every such
// window hidden no renderer process is left. A minimised window stays
// visible to Qt and keeps its panels.

#include <functional>

#include <QObject>

class QTimer;
class QWidget;

class PanelsWhileShown final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelsWhileShown)

public:
    // `make` runs `afterShowing` ms after each showing, `release` when the
    // window is hidden with its panels made. The owner of the panels is the
    // parent: the two functions are its own.
    PanelsWhileShown(QWidget *window, int afterShowing, std::function<void()> make, std::function<void()> release,
                     QObject *parent);
    ~PanelsWhileShown() override;

    bool made() const { return m_made; }

    QTimer *const makeTimer;  // from the showing to the making

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make();

    QWidget *const m_window;
    const std::function<void()> m_make;
    const std::function<void()> m_release;
    bool m_made{false};
};
