#pragma once

// The version the program shows (the about dialog) and the update check compares.

#include <QString>

// The text of a version record "major.minor.release.build": "major.minor";
// no record (nullptr) gives "0.0.0.0".
QString VersionText(const char *versionRecord);

// The text of the version record compiled into the program.
QString InstalledVersionText();
