#pragma once

// A real Radicale CalDAV server for one test: listens on 127.0.0.1 at a free
// port, keeps its collections in a temporary folder, and is stopped (and the
// folder removed) on destruction. With a password, it takes only that user
// and password (htpasswd); without, any user name and no password.

#include <filesystem>
#include <optional>
#include <string>

#include <sys/types.h>

namespace tockly::test {

class RadicaleServer final {
public:
    struct Account {
        std::string user;
        std::string password;
    };

    // Starts the server and waits until it answers; throws std::runtime_error
    // naming what failed (with the server's own log) when it does not.
    explicit RadicaleServer(std::optional<Account> account = std::nullopt);
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer &) = delete;
    RadicaleServer &operator=(const RadicaleServer &) = delete;

    int port() const { return m_port; }
    std::string root() const;  // "http://127.0.0.1:PORT/"

    // Makes the calendar collection /<user>/<name>/ (holding events and to-dos,
    // or only `components`) and returns its address.
    std::string makeCalendar(const std::string &user, const std::string &name,
        const std::string &components = "VEVENT,VTODO") const;

    // Stops the server (as a crash would: SIGKILL) and starts it again on the
    // same port and storage.
    void stop();
    void start();
    bool running() const { return m_pid > 0; }

    const std::filesystem::path &storage() const { return m_storage; }

private:
    void waitUntilAnswering();

    std::filesystem::path m_folder;
    std::filesystem::path m_storage;
    int m_port{0};
    pid_t m_pid{-1};
};

}  // namespace tockly::test
