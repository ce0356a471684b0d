#pragma once

// A CalDAV request that failed: what kind of failure, and a message in the
// user's language that names the request and the server's answer.

#include <stdexcept>
#include <string>

namespace tockly::caldav {

enum class FailureKind {
    Network,             // refused, unreachable, reset
    Timeout,             // no answer within the time limit
    Tls,                 // certificate or handshake refused
    Unauthorized,        // 401
    Forbidden,           // 403
    NotFound,            // 404, 410
    PreconditionFailed,  // 412: the item changed or exists on the server
    InvalidSyncToken,    // the server no longer knows our sync token
    Server,              // 5xx and any other unexpected status
    TooLarge,            // the answer exceeds the size limit
    Protocol,            // an answer that is not what CalDAV says it is
    Stopped,             // the program ends: the request was cut off
};

class CalDavError : public std::runtime_error {
public:
    CalDavError(FailureKind kind, const std::string &message) : std::runtime_error(message), m_kind(kind) {}
    FailureKind kind() const { return m_kind; }

private:
    FailureKind m_kind;
};

}  // namespace tockly::caldav
