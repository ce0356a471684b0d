#pragma once

// What the due-task scan asks of the main window. Every call returns at once:
// a reminder or a shutdown only asks for a window to be shown, so every due
// task of a second acts in that second.

#include <cstdint>
#include <string>

#include "store/Task.h"

namespace tockly {

class TaskDispatcher {
public:
    virtual ~TaskDispatcher() = default;

    // The reminder popup of a due reminder, the shutdown warning of a due shutdown.
    virtual void showReminder(const Task &task) = 0;
    virtual void warnShutdown(const Task &task) = 0;

    // Opens the program or document of a run-program task in its run mode
    // (see LaunchTaskProgram in TaskActions.h).
    virtual void LaunchTaskProgram(const std::string &path, RunMode runMode) = 0;

    // Expires a task that has acted once (see ExpireTask in TaskActions.h).
    virtual void ExpireTask(std::int64_t id) = 0;

    // A stored text does not convert: its row was passed over, the other rows
    // acted. Called once when such a failure appears, not again every second
    // while it lasts, and only after the tick's due tasks have acted. Like the
    // calls above it must return at once (show the report without waiting for
    // an answer): while it waits, no later tick can run.
    virtual void ReportScanError(const std::string &message) = 0;
};

}  // namespace tockly
