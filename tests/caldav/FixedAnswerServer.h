#pragma once

// A calendar server on 127.0.0.1 that answers as a hostile or broken one
// would (fixed_answer_server.py, in a process of its own, so that what it
// sends weighs nothing in the test's own memory). Its calendar is /cal/.

#include <string>

#include <sys/types.h>

namespace tockly::test {

class FixedAnswerServer final {
public:
    // `mode`: outside, huge, longline, alarms, trickle, badtoken (see the script).
    // Throws std::runtime_error when the server does not start.
    explicit FixedAnswerServer(const std::string &mode);
    ~FixedAnswerServer();
    FixedAnswerServer(const FixedAnswerServer &) = delete;
    FixedAnswerServer &operator=(const FixedAnswerServer &) = delete;

    std::string calendar() const;  // "http://127.0.0.1:PORT/cal/"

private:
    pid_t m_pid{-1};
    int m_port{0};
};

}  // namespace tockly::test
