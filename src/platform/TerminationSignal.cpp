/*
 * Hands SIGTERM to the event loop through a pipe: the handler only writes one byte, a notifier on
 * the read end wakes the loop, and onReadable drains the pipe and runs the callback. The pipe is
 * global because a signal handler gets no object.
 */
#include "platform/TerminationSignal.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace platform {

namespace {

// The pipe the handler writes to: a signal handler may do little more than write(2).
int gPipe[2]{-1, -1};

extern "C" void OnTerminate(int)
{
    // write(2) may change errno under the code the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onSignal, QObject *parent)
    : QObject(parent), m_onSignal(std::move(onSignal))
{
    if (gPipe[0] != -1)
        throw std::logic_error("a SIGTERM handler is installed already");
    // Non-blocking, so the handler never blocks on a full pipe and the drain loop ends once the
    // pipe is empty.
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("cannot make the SIGTERM pipe: ") + std::strerror(errno));
    m_notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::onReadable);
    struct sigaction action{};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    ::signal(SIGTERM, SIG_DFL);
    // The default action is back before the pipe closes, so the handler never writes to a closed
    // descriptor.
    delete m_notifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TerminationSignal::onReadable()
{
    char bytes[16];
    while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
    m_onSignal();
}

}  // namespace platform
