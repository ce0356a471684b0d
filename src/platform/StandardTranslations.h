#pragma once

// Qt's own Chinese texts for its standard dialogs and buttons (the file
// dialog's "打开", "查找范围", a message box's "确定"), from the translations
// Qt installs with the system.

class QCoreApplication;

namespace platform {

// Installs them into `application`; false when they are not installed.
bool LoadStandardTranslations(QCoreApplication &application);

}  // namespace platform
