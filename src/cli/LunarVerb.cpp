/*
 * Prints a numeric lunar code and the lunar date text for one date, or for each day of an
 * inclusive range, where each line also starts with the date. Arguments are checked without
 * RunVerb: a wrong one prints its message and the usage to standard error and exits 2.
 */
#include "cli/Verbs.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "cli/VerbArguments.h"
#include "lunar/DateCn.h"
#include "lunar/DateText.h"

namespace tockly::cli {

namespace {

constexpr const char *kUsage = "usage: tockly lunar YYYY-MM-DD | tockly lunar --from YYYY-MM-DD --to YYYY-MM-DD\n";

int badArguments(const std::string &message)
{
    std::cerr << "tockly lunar: " << message << '\n' << kUsage;
    return 2;
}

// A date that does not read becomes nullopt, so the caller can name the argument that failed.
std::optional<Date> readArgumentDate(const std::string &text)
{
    try {
        return ReadDate(text);
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

// "CODE TEXT", or "CODE FAIL" when the date has no lunar date text.
std::string lunarLine(const Date &date)
{
    // The code is taken before the text, so a date without text still prints its code before
    // "FAIL".
    const std::string code = std::to_string(GetLunarMonthDay(date));
    try {
        return code + ' ' + GetLunarDateStr(date);
    } catch (const ConversionError &) {
        return code + " FAIL";
    }
}

}  // namespace

int RunLunar(const Arguments &args)
{
    if (args.size() == 1 && IsHelpOption(args[0])) {
        std::cout << kUsage;
        return 0;
    }
    if (args.size() == 1) {
        const std::optional<Date> date = readArgumentDate(args[0]);
        if (!date)
            return badArguments("'" + args[0] + "' is not a date YYYY-MM-DD");
        std::cout << lunarLine(*date) << '\n';
        return 0;
    }
    if (args.size() != 4 || args[0] != "--from" || args[2] != "--to")
        return badArguments("expected one date or --from DATE --to DATE");
    const std::optional<Date> from = readArgumentDate(args[1]);
    const std::optional<Date> to = readArgumentDate(args[3]);
    if (!from)
        return badArguments("'" + args[1] + "' is not a date YYYY-MM-DD");
    if (!to)
        return badArguments("'" + args[3] + "' is not a date YYYY-MM-DD");
    // Equal dates pass and print one line.
    if (*to < *from)
        return badArguments("the range ends (" + FormatDate(*to) + ") before it starts (" + FormatDate(*from) + ")");
    // Walks day numbers, so 2024-02-28 to 2024-03-01 prints three lines, the 29th included.
    const std::int64_t last = DaysFromCivil(*to);
    for (std::int64_t days = DaysFromCivil(*from); days <= last; ++days) {
        const Date date = CivilFromDays(days);
        std::cout << FormatDate(date) << ' ' << lunarLine(date) << '\n';
    }
    return 0;
}

}  // namespace tockly::cli
