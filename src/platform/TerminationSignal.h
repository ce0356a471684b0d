#pragma once

// SIGTERM (the session ending, a `kill`) handed to the event loop: the
// program then ends through its own end sequence, which saves what it keeps,
// instead of dying wherever it was. One at a time; the signal's default comes
// back when it is destroyed.

#include <functional>

#include <QObject>

class QSocketNotifier;

namespace platform {

class TerminationSignal final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TerminationSignal)

public:
    // `onSignal` runs on the event loop once per SIGTERM received.
    explicit TerminationSignal(std::function<void()> onSignal, QObject *parent = nullptr);
    ~TerminationSignal() override;

private:
    void onReadable();

    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier{nullptr};
};

}  // namespace platform
