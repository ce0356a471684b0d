/*
 * Routes the listed signals through a nonblocking socket pair held in globals. The handler writes
 * one byte per signal, and a socket notifier on the other end drains the bytes in the event loop,
 * emitting signalled for each. The destructor restores the default actions and closes both ends,
 * so a later watcher can set up the globals again.
 */
#include "platform/SignalWatcher.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <string>
#include <system_error>
#include <vector>

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// [0] is written by the handler, [1] read by the event loop.
std::array<int, 2> g_sockets{-1, -1};
// The signals given handlers, so the destructor can put back their defaults.
std::vector<int> g_signals;

extern "C" void WriteSignalNumber(int signalNumber)
{
    // write() may change errno while the interrupted code relies on it; restoring errno hides the
    // handler from that code.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full socket drops the byte: the loop is then behind by several signals already.
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

SignalWatcher::SignalWatcher(std::initializer_list<int> signalNumbers, QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets.data()) != 0)
        throw std::system_error(errno, std::generic_category(), "socket pair for signals");
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::onReadable);

    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : signalNumbers) {
        if (::sigaction(signalNumber, &action, nullptr) != 0)
            throw std::system_error(errno, std::generic_category(), "handler for signal " + std::to_string(signalNumber));
        g_signals.push_back(signalNumber);
    }
}

SignalWatcher::~SignalWatcher()
{
    for (const int signalNumber : g_signals)
        std::signal(signalNumber, SIG_DFL);
    g_signals.clear();
    for (int &socket : g_sockets) {
        ::close(socket);
        socket = -1;
    }
}

void SignalWatcher::onReadable()
{
    unsigned char byte = 0;
    // The read end is nonblocking, so the loop drains every queued byte and stops once read finds
    // nothing left.
    while (::read(g_sockets[1], &byte, 1) == 1)
        emit signalled(byte);
}

}  // namespace platform
