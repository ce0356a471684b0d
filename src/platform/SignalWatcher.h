#pragma once

// The end-of-session signals (SIGTERM, SIGHUP, SIGINT) brought into the event
// loop: the handler only writes the signal's number to a socket pair, and a
// socket notifier reads it there, so that the program's end sequence runs as
// ordinary event-loop code rather than inside the signal handler.

#include <initializer_list>

#include <QObject>

class QSocketNotifier;

namespace platform {

class SignalWatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignalWatcher)

public:
    // Takes over the given signals for the life of the watcher; one watcher
    // per process. Throws std::system_error when the socket pair or a handler
    // cannot be set up.
    explicit SignalWatcher(std::initializer_list<int> signalNumbers, QObject *parent = nullptr);
    ~SignalWatcher() override;

signals:
    void signalled(int signalNumber);

private:
    void onReadable();

    QSocketNotifier *m_notifier{nullptr};
};

}  // namespace platform
