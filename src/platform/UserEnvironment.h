#pragma once

// What the program sets in its own environment (the window platform, how the
// web engine draws) is meant for itself alone. The programs it starts for the
// user, the opener of a document and the shutdown script get the environment
// the user started it with: a program of the user's must not run without
// OpenGL, or with the web engine's switches, because this one does.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace platform {

// Sets NAME in this process, keeping the value the user gave it (or its
// absence) for UserEnvironment. Called at start, before any other thread runs.
void SetOwnVariable(const char *name, const QByteArray &value);

// This process's environment with every variable of SetOwnVariable as the
// user had it.
QProcessEnvironment UserEnvironment();

// Starts PROGRAM without waiting for it, in the user's environment and
// WORKINGFOLDER (empty: this process's). True when it started.
bool StartForUser(const QString &program, const QStringList &arguments, const QString &workingFolder = {});

}  // namespace platform
