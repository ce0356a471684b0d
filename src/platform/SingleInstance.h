#pragma once

// One program per data folder. The first start takes a lock file in the data
// folder and listens on a local address named after the folder; a later start
// on the same folder finds the lock taken, asks the running program to show
// its window and ends. A lock left by a killed program (kill -9, a crash) is
// stale once its process is gone and does not block the next start. Programs
// on different data folders (two portable copies) run side by side.

#include <chrono>
#include <filesystem>
#include <string>

#include <QLockFile>
#include <QObject>

class QSocketNotifier;

namespace platform {

class SingleInstance final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Claim {
        Running,     // this process is the folder's program
        HandedOver,  // another program runs on the folder and has shown its window
        NoAnswer,    // another program holds the folder but did not answer in time
    };

    explicit SingleInstance(const std::filesystem::path &dataFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the data folder for this process, or hands over to the program
    // that has it, waiting at most `answerWait` for its answer. A folder that
    // cannot carry a lock (not writable) does not stop the program: Running.
    Claim claim(std::chrono::milliseconds answerWait = std::chrono::seconds(3));

    // Gives the folder up before the process ends (an update starts the new
    // program while this one is still ending).
    void release();

    // The lock file in a data folder.
    static std::filesystem::path LockFile(const std::filesystem::path &dataFolder);
    // The local address of a data folder's program: one per user and folder,
    // the folder named by its canonical path.
    static std::string Address(const std::filesystem::path &dataFolder);

signals:
    // A later start on the same folder asks for the main window.
    void showRequested();

private:
    void listen();
    void onConnection();

    QLockFile m_lock;
    std::string m_address;
    int m_listener{-1};
    QSocketNotifier *m_notifier{nullptr};
};

}  // namespace platform
