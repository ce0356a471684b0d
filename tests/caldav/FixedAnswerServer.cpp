/*
 * Runs a fixed-answer server script in a child process with the given mode, reads over a pipe the
 * port number it prints first on stdout, and has calendar() give the /cal/ address on that port.
 * The destructor kills and reaps the child.
 */
#include "FixedAnswerServer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#ifndef TOCKLY_FIXED_ANSWER_SERVER
#error "TOCKLY_FIXED_ANSWER_SERVER names the script"
#endif

namespace tockly::test {

FixedAnswerServer::FixedAnswerServer(const std::string &mode)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("FixedAnswerServer: no pipe");
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(TOCKLY_FIXED_ANSWER_PYTHON, TOCKLY_FIXED_ANSWER_PYTHON, TOCKLY_FIXED_ANSWER_SERVER, mode.c_str(),
            static_cast<char *>(nullptr));
        // Reached only if execl fails; the child exits at once, the parent reads no port and
        // throws.
        _exit(127);
    }
    close(out[1]);
    FILE *lines = fdopen(out[0], "r");
    // This covers a failed fork, an unreadable pipe, or a child that printed no number.
    if (m_pid < 0 || lines == nullptr || std::fscanf(lines, "%d", &m_port) != 1) {
        if (lines != nullptr)
            std::fclose(lines);
        throw std::runtime_error("FixedAnswerServer: the server did not start (" + mode + ")");
    }
    std::fclose(lines);
}

FixedAnswerServer::~FixedAnswerServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::string FixedAnswerServer::calendar() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/cal/";
}

}  // namespace tockly::test
