// tockly config: reads and writes one key of the main settings file (or of the
// font settings file with --font) through the helpers the program uses.

#include <array>
#include <iostream>
#include <stdexcept>

#include "cli/VerbArguments.h"
#include "cli/Verbs.h"
#include "config/ConfigFiles.h"
#include "config/IniFile.h"

namespace tockly::cli {

namespace {

constexpr std::string_view kConfigUsage = "config (get [--font] SECTION KEY [DEFAULT] | set [--font] SECTION KEY VALUE) [--folder DIR]";

constexpr std::array kConfigOptions{VerbOption{"--font", false}, VerbOption{"--folder", true}};

int Get(const VerbArguments &arguments, const ConfigFiles &files)
{
    const std::vector<std::string> &words = arguments.words();
    if (words.size() < 2)
        throw BadArguments("get needs SECTION and KEY");
    if (arguments.has("--font")) {
        // The program reads every font setting with the empty text as default.
        if (words.size() == 3)
            throw BadArguments("the font settings are read without a DEFAULT");
        std::cout << files.ReadFontConfig(words[0], words[1]) << '\n';
    } else {
        std::cout << files.ReadMainConfig(words[0], words[1], words.size() == 3 ? words[2] : "") << '\n';
    }
    return 0;
}

int Set(const VerbArguments &arguments, const ConfigFiles &files)
{
    const std::vector<std::string> &words = arguments.words();
    if (words.size() != 3)
        throw BadArguments("set needs SECTION, KEY and VALUE");
    // A name or value the file's lines cannot hold is the caller's mistake,
    // found before the file is touched.
    try {
        IniFile::writeBytes({}, words[0], words[1], words[2]);
    } catch (const std::invalid_argument &error) {
        throw BadArguments(error.what());
    }
    // A failed write throws ConfigError naming the file: exit 1.
    if (arguments.has("--font"))
        files.WriteFontConfig(words[0], words[1], words[2]);
    else
        files.WriteMainConfig(words[0], words[1], words[2]);
    return 0;
}

}  // namespace

int RunConfig(const Arguments &args)
{
    return RunVerb("config", kConfigUsage, [&] {
        if (args.empty() || (args[0] != "get" && args[0] != "set"))
            throw BadArguments("expected get or set");
        const VerbArguments arguments(Arguments(args.begin() + 1, args.end()), kConfigOptions, 3);
        const ConfigFiles files(arguments.folder());
        return args[0] == "get" ? Get(arguments, files) : Set(arguments, files);
    });
}

}  // namespace tockly::cli
