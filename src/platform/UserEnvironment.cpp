/*
 * Keeps the start value of each variable the program sets for itself, so that programs started for
 * the user get those values back. SetOwnVariable records a name's value and then overrides it;
 * UserEnvironment rebuilds the current environment from the records; StartForUser starts a program
 * with it.
 */
#include "platform/UserEnvironment.h"

#include <map>
#include <optional>
#include <string>

#include <QProcess>

namespace platform {
namespace {

// Each own variable with the user's value; nullopt where the user set none.
std::map<std::string, std::optional<QByteArray>> &UserValues()
{
    static std::map<std::string, std::optional<QByteArray>> values;
    return values;
}

}  // namespace

void SetOwnVariable(const char *name, const QByteArray &value)
{
    // Only the first setting meets the user's value.
    UserValues().try_emplace(name, qEnvironmentVariableIsSet(name) ? std::optional{qgetenv(name)} : std::nullopt);
    // The record is made before the value changes, and try_emplace leaves an earlier record alone,
    // so a second setting keeps the user's value.
    qputenv(name, value);
}

QProcessEnvironment UserEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : UserValues()) {
        const QString key = QString::fromStdString(name);
        if (value)
            environment.insert(key, QString::fromLocal8Bit(*value));
        else
            environment.remove(key);
    }
    return environment;
}

bool StartForUser(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(UserEnvironment());
    // Detached: the started program outlives this QProcess object.
    return process.startDetached();
}

}  // namespace platform
