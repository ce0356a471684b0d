#pragma once

// A server on the loopback address that takes connections and never answers:
// a hung server, as a request with a time limit meets it.

#include <string>

namespace tockly::test {

class SilentServer final {
public:
    // Throws std::runtime_error when no loopback port can be had.
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    // "http://127.0.0.1:PORT" followed by `path`.
    std::string url(const std::string &path) const;

private:
    int m_listener{-1};
    int m_port{0};
};

// The QCoreApplication that Qt Network needs, made once for the test program.
void StartCoreApplication();

}  // namespace tockly::test
