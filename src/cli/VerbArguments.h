#pragma once

// The arguments of one verb of the tockly command: options from the verb's own
// table, each at most once, and a few plain words.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Verbs.h"
#include "lunar/DateText.h"

namespace tockly::cli {

// The command line asks for something impossible; nothing has been written.
class BadArguments : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --help or -h, which asks for a verb's usage instead of running it.
bool IsHelpOption(std::string_view arg);

struct VerbOption {
    std::string_view name;  // "--title"
    bool takesValue;
};

class VerbArguments final {
public:
    // Throws BadArguments for an unknown option, an option without its value or
    // given twice, and more than maxWords plain words; HelpRequested for --help or -h.
    VerbArguments(const Arguments &args, std::span<const VerbOption> options, std::size_t maxWords);

    bool has(std::string_view option) const { return m_values.contains(std::string(option)); }
    std::optional<std::string> value(std::string_view option) const;
    std::string required(std::string_view option) const;  // BadArguments when absent
    // The option's value read as "yyyy-mm-dd hh:nn:ss"; BadArguments when it is not one.
    std::optional<DateTime> moment(std::string_view option) const;
    DateTime requiredMoment(std::string_view option) const;
    const std::vector<std::string> &words() const { return m_words; }

    // The program folder to work in: --folder, or the folder of tockly itself.
    std::filesystem::path folder() const;
    // The task database of that folder, in its data folder, which is readied
    // first as the program readies it at start.
    std::filesystem::path databaseFile() const;

private:
    std::map<std::string, std::string> m_values;
    std::vector<std::string> m_words;
};

// The command line has no clock of the program's own; it reads the computer's.
DateTime CurrentMoment();

// The arguments ask for the verb's usage.
struct HelpRequested {};

// Runs a verb's body and turns its failures into exit codes: bad arguments 2
// (with the usage line), a database or folder failure 1. Messages go to stderr.
// A request for help prints the usage line to stdout and exits 0.
int RunVerb(std::string_view verb, std::string_view usage, const std::function<int()> &body);

}  // namespace tockly::cli
