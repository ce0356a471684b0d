#pragma once

// Starting the program with the user's desktop session. The system settings
// dialog switches it on and off; failures are not reported (the setting in
// the main settings file is kept all the same).

#include <QString>

namespace platform {

class Autostart {
public:
    virtual ~Autostart() = default;
    // True when the entry is in place afterwards.
    virtual bool enable() = 0;
    // True when no entry is left; removing one that is not there succeeds.
    virtual bool disable() = 0;
};

// The freedesktop autostart entry $XDG_CONFIG_HOME/autostart/VintraTockly.desktop
// (~/.config/autostart without XDG_CONFIG_HOME), which session managers run at login.
class XdgAutostart final : public Autostart {
public:
    // `program` is the file the entry starts, in its own folder as working
    // folder: the running program's file, or a launcher where one is installed.
    explicit XdgAutostart(QString program);

    bool enable() override;
    bool disable() override;

    // The entry's file under the current XDG_CONFIG_HOME.
    static QString EntryFile();
    // The whole entry, starting `program`.
    static QString EntryText(const QString &program);
    // The Exec value that starts `program` without arguments: the one place
    // where the command line of the entry is formed.
    static QString ExecValue(const QString &program);

private:
    QString m_program;
};

}  // namespace platform
