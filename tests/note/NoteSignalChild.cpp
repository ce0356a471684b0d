// A program that keeps a desktop note the way Zentick does and ends through
// the same signal watcher: on SIGTERM, SIGHUP or SIGINT the note is saved and
// the event loop left, so the window place is written as the note goes.
// Usage: note_signal_child PROGRAM_FOLDER TEXT; says "ready" once the note shows TEXT.

#include <csignal>
#include <cstdio>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include "note/DesktopNote.h"
#include "platform/MessageBox.h"
#include "platform/SignalWatcher.h"

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const std::filesystem::path folder{argv[1]};
    DesktopNote note({folder, folder / "Zentick.ini", false});
    platform::SignalWatcher signalWatcher({SIGTERM, SIGHUP, SIGINT});
    QObject::connect(&signalWatcher, &platform::SignalWatcher::signalled, &note, [&note] {
        note.save();
        QCoreApplication::exit(0);
    });
    // Errors of the showing (the folder has no pictures) go to the test's log.
    platform::MessageBox::setRecorder([](const QString &text) { qWarning("%s", qPrintable(text)); });
    // Shown inside the event loop, as Zentick shows its windows.
    QTimer::singleShot(0, &note, [&note, text = QString::fromUtf8(argv[2])] {
        note.show();
        note.textEdit->setPlainText(text);
        note.move(123, 45);
        std::puts("ready");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
