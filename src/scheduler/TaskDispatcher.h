#pragma once

// What the due-task scan asks of the main window. Every call returns at once:
// showhint only asks for a popup to be shown, so every due task of a second
// acts in that second.

#include <string>

namespace tockly {

class TaskDispatcher {
public:
    virtual ~TaskDispatcher() = default;

    // Reminder popup (off false) or shutdown warning (off true) for one task:
    // title "[" kind "]" name, date kind, due text, memo, id, repetition code.
    virtual void showhint(const std::string &heading, const std::string &dateKind, const std::string &dueText,
        const std::string &memo, const std::string &id, const std::string &repeatCode, bool off) = 0;

    // Opens the program or document of a run-program task with its show mode
    // text (see LaunchTaskProgram in TaskActions.h).
    virtual void LaunchTaskProgram(const std::string &path, const std::string &showMode) = 0;

    // Expires a task that has acted once (see ExpireTask in TaskActions.h).
    virtual void ExpireTask(const std::string &id) = 0;

    // A stored text does not convert: its row was passed over, the other rows
    // acted. Called once when such a failure appears, not again every second
    // while it lasts, and only after the tick's due tasks have acted. Like the
    // calls above it must return at once (show the report without waiting for
    // an answer): while it waits, no later tick can run.
    virtual void ReportScanError(const std::string &message) = 0;
};

}  // namespace tockly
