#pragma once

// The program's pictures, drawn when first asked for instead of shipped as files.

#include <QIcon>

// The picture of the main window and its taskbar button.
QIcon WindowPicture();
// The tray icon's own picture.
QIcon TrayPicture();
