#pragma once

// The one conversion between the UTF-8 texts of the core (std::string,
// std::string_view, literals) and QString.

#include <string>
#include <string_view>

#include <QString>

namespace platform {

inline QString FromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString &text)
{
    return text.toStdString();
}

}  // namespace platform
