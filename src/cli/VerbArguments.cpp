#include "cli/VerbArguments.h"

#include <algorithm>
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
        if (!option->takesValue) {
            m_values[arg];
            continue;
        }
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

std::filesystem::path VerbArguments::folder() const
{
    if (const std::optional<std::string> given = value("--folder"))
        return *given;
    return ProgramFolder();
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
        return 1;
    }
}

}  // namespace tockly::cli
