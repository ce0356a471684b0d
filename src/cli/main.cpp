/*
 * Entry point of the tockly command: it picks a verb from a fixed table by the first argument and
 * hands it the remaining arguments, and the verb's exit code becomes the process's. The same table
 * prints the usage text, so each verb's synopsis appears there in table order. Only the top-level
 * help and version options are handled here; anything else unknown is refused with the usage on
 * stderr and exit code 2.
 */
#include <array>
#include <iostream>
#include <ostream>
#include <string_view>

#include "cli/VerbArguments.h"
#include "cli/Verbs.h"

namespace {

struct Verb {
    std::string_view name;
    int (*run)(const tockly::cli::Arguments &);
    std::string_view synopsis;
};

// The sync entry exists only when TOCKLY_SYNC_VERB is defined at build time; without it, both the
// usage text and the dispatch lack the verb.
constexpr std::array kVerbs{
    Verb{"lunar", tockly::cli::RunLunar, "lunar YYYY-MM-DD | lunar --from YYYY-MM-DD --to YYYY-MM-DD"},
    Verb{"init-db", tockly::cli::RunInitDb, "init-db [FOLDER]"},
    Verb{"list", tockly::cli::RunList, "list [--all] [--folder DIR]"},
    Verb{"add", tockly::cli::RunAdd, "add \"TEXT\" [--at \"yyyy-mm-dd hh:nn:ss\"] | add --kind KIND --title T --date yyyy-mm-dd --time hh:nn:ss [options]"},
    Verb{"edit", tockly::cli::RunEdit, "edit ID [--title T] [--date D] [--time T] [--memo M] [--repeat R] [--folder DIR]"},
    Verb{"done", tockly::cli::RunDone, "done ID [--folder DIR]"},
    Verb{"delete", tockly::cli::RunDelete, "delete ID [--folder DIR]"},
    Verb{"due", tockly::cli::RunDue, "due --at \"yyyy-mm-dd hh:nn:ss\" [--folder DIR]"},
    Verb{"missed", tockly::cli::RunMissed,
        "missed --since \"yyyy-mm-dd hh:nn:ss\" [--until \"yyyy-mm-dd hh:nn:ss\"] [--folder DIR]"},
    Verb{"export", tockly::cli::RunExport,
        "export [FILE|-] [--all] [--rscale] [--at \"yyyy-mm-dd hh:nn:ss\"] [--folder DIR]"},
    Verb{"import", tockly::cli::RunImport,
        "import FILE|- [--events-without-alarms] [--at \"yyyy-mm-dd hh:nn:ss\"] [--folder DIR]"},
    Verb{"config", tockly::cli::RunConfig, "config (get [--font] SECTION KEY [DEFAULT] | set [--font] SECTION KEY VALUE) [--folder DIR]"},
#ifdef TOCKLY_SYNC_VERB
    Verb{"sync", tockly::cli::RunSync, "sync [--setup URL [--user NAME] [--make-calendar]] [--password-stdin] [--accept-deletions|--send-back] [--folder DIR]"},
#endif
};

void printUsage(std::ostream &out)
{
    out << "usage: tockly <verb> [arguments]\n";
    for (const Verb &verb : kVerbs)
        out << "  tockly " << verb.synopsis << '\n';
    out << "  tockly <verb> --help\n  tockly --help | --version\n";
}

int refuse()
{
    printUsage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    // With no verb at all, the usage goes to stderr with exit code 2, unlike a help request, which
    // goes to stdout with 0.
    if (argc < 2)
        return refuse();
    const std::string_view name = argv[1];
    if (tockly::cli::IsHelpOption(name)) {
        printUsage(std::cout);
        return 0;
    }
    if (name == "--version") {
        std::cout << "tockly " << TOCKLY_VERSION << '\n';
        return 0;
    }
    for (const Verb &verb : kVerbs) {
        // Lookup is by exact name in table order. argv + 2 skips the program name and the verb, so
        // "tockly done 5" passes {"5"}.
        if (verb.name == name)
            return verb.run(tockly::cli::Arguments(argv + 2, argv + argc));
    }
    std::cerr << "tockly: unknown verb '" << name << "'\n";
    return refuse();
}
