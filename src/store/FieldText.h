#pragma once

// Text from outside (a calendar file, a server, the command line) kept to what
// the windows can show and the lists can print: control characters become
// blanks, line breaks survive only in the fields of several lines.

#include <string>
#include <string_view>

namespace tockly {

// For titles, paths and other one-line fields: every control character (C0,
// DEL, C1, the Unicode line and paragraph separators) becomes a blank, and a
// byte that is no part of valid UTF-8 becomes U+FFFD.
std::string OneLineText(std::string_view text);

// For memos: as OneLineText, but line breaks (LF, CR LF, a lone CR) are kept,
// each as one LF.
std::string MultiLineText(std::string_view text);

// Whether the text is valid UTF-8 throughout.
bool IsUtf8(std::string_view text);

// One field of a row that a command prints with tabs between the fields and a
// line break after each row: a tab, a line break or another control character
// inside it is written as an escape (\t, \n, \r, \xHH), and so is a backslash
// (\\), so that a row is always one line and reads back unambiguously.
std::string PrintableField(std::string_view text);

}  // namespace tockly
