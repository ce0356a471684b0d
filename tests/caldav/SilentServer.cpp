#include "SilentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include <QCoreApplication>

namespace tockly::test {

SilentServer::SilentServer()
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port stays 0 from the zeroed address, so bind lets the system pick the port, and
    // getsockname then reads which one it picked.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || listen(m_listener, 4) != 0 || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (m_listener >= 0)
            close(m_listener);
        throw std::runtime_error("cannot listen on a loopback port");
    }
    m_port = ntohs(address.sin_port);
}

SilentServer::~SilentServer()
{
    close(m_listener);
}

std::string SilentServer::url(const std::string &path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void StartCoreApplication()
{
    // All four are function statics. QCoreApplication keeps references to argc and argv, so they
    // must live as long as it does, and only the first call constructs the application.
    static int argc = 1;
    static char name[] = "tockly-test";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

}  // namespace tockly::test
