/*
 * Runs a real Radicale process for one test. The constructor makes a temporary folder and picks a
 * free loopback port. It then writes a config file there, plus a plain-text password file when an
 * account is given, and calls start. start forks, execs the program named by TOCKLY_RADICALE with
 * its output appended to a log in the folder, and polls the port until it connects. Startup
 * failures throw with that log's text. stop kills the process with SIGKILL and reaps it. The
 * destructor stops the server and removes the folder. makeCalendar creates a collection by writing
 * straight into the storage folder, not over HTTP.
 */
#include "RadicaleServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#ifndef TOCKLY_RADICALE
#error "TOCKLY_RADICALE names the radicale program"
#endif

namespace tockly::test {

namespace {

// How long waitUntilAnswering keeps polling, at 50 ms a try, before it gives up: about 400 tries.
constexpr auto kStartLimit = std::chrono::seconds(20);

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now: the system's choice for a socket bound to port 0.
int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // A failure of any of socket, bind or getsockname throws; the descriptor is closed first if it
    // was opened.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        throw std::runtime_error("RadicaleServer: no free port on 127.0.0.1");
    }
    // The number comes from getsockname after bind. Closing releases the port so Radicale can bind
    // it itself.
    close(fd);
    return ntohs(address.sin_port);
}

bool answers(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    // A successful connect means something listens on the port. The socket is closed at once, and
    // nothing is sent.
    const bool connected = fd >= 0 && connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return connected;
}

void writeText(const std::filesystem::path &file, const std::string &text)
{
    // Binary mode keeps the text byte for byte. A failed open or write shows up as a failed flush,
    // which throws naming the file.
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out.flush())
        throw std::runtime_error("RadicaleServer: cannot write " + file.string());
}

std::string readText(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so an error message simply ends after
    // the colon.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

RadicaleServer::RadicaleServer(std::optional<Account> account)
{
    // mkdtemp replaces the XXXXXX in place, so pattern holds the created folder's name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tockly-radicale.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("RadicaleServer: cannot make a temporary folder");
    m_folder = pattern;
    m_storage = m_folder / "storage";
    m_port = freePort();

    // With no account, auth stays "none", and requests under any user name are let in.
    std::string auth = "type = none\n";
    if (account) {
        // One "user:password" line, read with plain encoding, so the password is stored as given.
        writeText(m_folder / "users", account->user + ":" + account->password + "\n");
        auth = "type = htpasswd\nhtpasswd_filename = " + (m_folder / "users").string()
            + "\nhtpasswd_encryption = plain\ndelay = 0\n";
    }
    writeText(m_folder / "config",
        "[server]\nhosts = 127.0.0.1:" + std::to_string(m_port) + "\ntimeout = 10\n"
            + "[auth]\n" + auth + "[storage]\nfilesystem_folder = " + m_storage.string()
            + "\n[rights]\ntype = owner_only\n[web]\ntype = none\n[logging]\nlevel = warning\nmask_passwords = True\n");
    start();
}

RadicaleServer::~RadicaleServer()
{
    stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string RadicaleServer::root() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

std::string RadicaleServer::makeCalendar(const std::string &user, const std::string &name,
    const std::string &components) const
{
    // Radicale's filesystem storage keeps each collection under collection-root/<user>/<name>. The
    // .Radicale.props file with tag VCALENDAR makes the folder a calendar with the given display
    // name and component set.
    const std::filesystem::path collection = m_storage / "collection-root" / user / name;
    std::filesystem::create_directories(collection);
    writeText(collection / ".Radicale.props",
        R"({"tag": "VCALENDAR", "D:displayname": ")" + name + R"(", "C:supported-calendar-component-set": ")"
            + components + "\"}");
    return root() + user + "/" + name + "/";
}

void RadicaleServer::start()
{
    // Both paths are built before fork, so the child only passes ready strings to open and execl.
    const std::string config = (m_folder / "config").string();
    const std::string log = (m_folder / "log").string();
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("RadicaleServer: fork failed");
    if (m_pid == 0) {
        // The log is opened for appending, so a restart after stop adds to the same log, and both
        // stdout and stderr go into it.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execl(TOCKLY_RADICALE, TOCKLY_RADICALE, "--config", config.c_str(), static_cast<char *>(nullptr));
        // Reached only when execl fails. The parent then sees the child end with status 127 and
        // throws with the log.
        _exit(127);
    }
    // Blocks until the port answers, so no request is sent to a server still starting.
    waitUntilAnswering();
}

void RadicaleServer::waitUntilAnswering()
{
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (answers(m_port))
            return;
        int status = 0;
        // WNOHANG only checks whether the child has already ended. If it has, m_pid is reset so a
        // later stop sends no signal to a reaped pid.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            throw std::runtime_error("RadicaleServer: radicale ended at start: " + readText(m_folder / "log"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Kills the child that never answered before throwing, so no process outlives the failure.
    stop();
    throw std::runtime_error("RadicaleServer: radicale did not answer on port " + std::to_string(m_port) + ": "
        + readText(m_folder / "log"));
}

void RadicaleServer::stop()
{
    // With no child running, stop does nothing, so the destructor can call it after a stop or a
    // failed start.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    // Waiting reaps the killed child, so none is left as a zombie, and the port is released before
    // a restart.
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

}  // namespace tockly::test
