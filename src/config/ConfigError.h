#pragma once

#include <stdexcept>

namespace tockly {

// A settings or note file that could not be written (or read, where a read must
// succeed); the message names the file.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tockly
