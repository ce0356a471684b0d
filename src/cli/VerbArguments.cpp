/*
 * Parses one verb's arguments against that verb's option table into a map of options and a list of
 * plain words, and offers typed reads of them to the verb's body. The constructor does all the
 * checking and throws BadArguments or HelpRequested, which RunVerb turns into exit codes and usage
 * lines. After that, the getters only look things up in the map. folder and databaseFile work out
 * where the verb runs, and the data folder is readied before the database path is handed out.
 */
#include "cli/VerbArguments.h"

#include <algorithm>
#include <ctime>
#include <iostream>

#include "config/ProgramFolder.h"
#include "store/DataFolderSetup.h"
#include "store/TaskTable.h"

namespace tockly::cli {

bool IsHelpOption(std::string_view arg)
{
    return arg == "--help" || arg == "-h";
}

VerbArguments::VerbArguments(const Arguments &args, std::span<const VerbOption> options, std::size_t maxWords)
{
    // Help wins wherever it appears, even after an argument that would fail later. Only arguments
    // starting with "--" are options, so "-" or "-x" count as plain words.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (IsHelpOption(arg))
            throw HelpRequested{};
        if (!arg.starts_with("--")) {
            if (m_words.size() == maxWords)
                throw BadArguments("unexpected argument '" + arg + "'");
            m_words.push_back(arg);
            continue;
        }
        const auto option = std::ranges::find(options, arg, &VerbOption::name);
        if (option == options.end())
            throw BadArguments("unknown option " + arg);
        if (m_values.contains(arg))
            throw BadArguments(arg + " given twice");
        // A flag is stored with an empty value, so has() sees it and value() returns "".
        if (!option->takesValue) {
            m_values[arg];
            continue;
        }
        // The next argument is taken as the value even when it starts with "--": {"--title",
        // "--all"} sets --title to "--all".
        if (i + 1 == args.size())
            throw BadArguments(arg + " needs a value");
        m_values[arg] = args[++i];
    }
}

std::optional<std::string> VerbArguments::value(std::string_view option) const
{
    const auto found = m_values.find(std::string(option));
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

std::string VerbArguments::required(std::string_view option) const
{
    std::optional<std::string> given = value(option);
    if (!given)
        throw BadArguments("missing " + std::string(option));
    return *given;
}

std::optional<DateTime> VerbArguments::moment(std::string_view option) const
{
    const std::optional<std::string> text = value(option);
    if (!text)
        return std::nullopt;
    try {
        return ReadDateTime(*text);
    } catch (const ConversionError &) {
        throw BadArguments("'" + *text + "' is not a moment yyyy-mm-dd hh:nn:ss");
    }
}

DateTime VerbArguments::requiredMoment(std::string_view option) const
{
    // required throws when the option is absent, so the dereference below always meets a value;
    // moment itself throws on text that is not a moment.
    required(option);
    return *moment(option);
}

std::filesystem::path VerbArguments::folder() const
{
    if (const std::optional<std::string> given = value("--folder"))
        return *given;
    return ProgramFolder();
}

DateTime CurrentMoment()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_sec can be 60 during a leap second; it is clamped to 59.
    return DateTime{{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
        {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)}};
}

std::filesystem::path VerbArguments::databaseFile() const
{
    const std::filesystem::path programFolder = folder();
    PrepareDataFolder(programFolder);
    return TaskTable::DatabaseFile(programFolder);
}

int RunVerb(std::string_view verb, std::string_view usage, const std::function<int()> &body)
{
    try {
        return body();
    } catch (const HelpRequested &) {
        std::cout << "usage: tockly " << usage << '\n';
        return 0;
    } catch (const BadArguments &error) {
        std::cerr << "tockly " << verb << ": " << error.what() << "\nusage: tockly " << usage << '\n';
        return 2;
    } catch (const std::exception &error) {
        // The database (DatabaseError) or the folder (filesystem errors) failed.
        std::cerr << "tockly " << verb << ": " << error.what() << '\n';
        // Only exceptions derived from std::exception end here; any other kind passes out of
        // RunVerb.
        return 1;
    }
}

}  // namespace tockly::cli
