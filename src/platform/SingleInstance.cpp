#include "platform/SingleInstance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <thread>

#include <QCryptographicHash>
#include <QSocketNotifier>

namespace platform {

namespace {

// What the running program answers a later start.
constexpr char kAnswer[] = "shown\n";
// How often a later start tries to reach a program that holds the lock but
// does not listen yet (it is starting).
constexpr std::chrono::milliseconds kConnectRetry{50};

// An address in Linux's abstract socket namespace: no file to remove after a
// crash, gone with its process. Only the same user's processes are answered.
sockaddr_un abstractAddress(const std::string &name, socklen_t &length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays 0: the abstract namespace.
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

// Connects to the running program and waits for its answer; false when it
// cannot be reached or stays silent until `deadline`.
bool askToShow(const std::string &name, std::chrono::steady_clock::time_point deadline)
{
    socklen_t length = 0;
    const sockaddr_un address = abstractAddress(name, length);
    while (true) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0) {
            const auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{fd, POLLIN, 0};
            char answer[sizeof kAnswer]{};
            const bool answered = left.count() > 0 && ::poll(&wait, 1, static_cast<int>(left.count())) == 1
                                  && ::read(fd, answer, sizeof answer - 1) == static_cast<ssize_t>(sizeof kAnswer - 1)
                                  && std::strcmp(answer, kAnswer) == 0;
            ::close(fd);
            return answered;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() + kConnectRetry >= deadline)
            return false;
        std::this_thread::sleep_for(kConnectRetry);
    }
}

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path &dataFolder, QObject *parent)
    : QObject(parent), m_lock(QString::fromStdString(LockFile(dataFolder).string())), m_address(Address(dataFolder))
{
    // Stale only when its process is gone, however old.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

std::filesystem::path SingleInstance::LockFile(const std::filesystem::path &dataFolder)
{
    return dataFolder / "Zentick.lock";
}

std::string SingleInstance::Address(const std::filesystem::path &dataFolder)
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(dataFolder, error);
    if (error)
        folder = std::filesystem::absolute(dataFolder, error);
    const QByteArray key = QByteArray::number(::getuid()) + '\n' + QByteArray::fromStdString(folder.string());
    return "tockly2011-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32).toStdString();
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds answerWait)
{
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    if (m_lock.tryLock(0)) {
        listen();
        return Claim::Running;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        std::cerr << "Zentick: cannot lock " << m_lock.fileName().toStdString() << "; starting all the same\n";
        return Claim::Running;
    }
    return askToShow(m_address, deadline) ? Claim::HandedOver : Claim::NoAnswer;
}

void SingleInstance::listen()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    socklen_t length = 0;
    const sockaddr_un address = abstractAddress(m_address, length);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(fd, 8) != 0) {
        // The lock still keeps a second program off; only the hand-over is lost.
        std::cerr << "Zentick: cannot listen for later starts: " << std::strerror(errno) << '\n';
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_listener = fd;
    m_notifier = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::onConnection);
}

void SingleInstance::onConnection()
{
    const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool sameUser = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
    if (sameUser) {
        // A few bytes into an empty socket buffer: never blocks.
        [[maybe_unused]] const ssize_t written = ::write(fd, kAnswer, sizeof kAnswer - 1);
    }
    ::close(fd);
    if (sameUser)
        emit showRequested();
}

void SingleInstance::release()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
    m_lock.unlock();
}

}  // namespace platform
