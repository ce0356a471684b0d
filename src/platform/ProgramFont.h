#pragma once

// The type every window is laid out for: 12-pixel, whose Chinese and Latin
// letters (quotes and commas too) come from one CJK face when it is installed.

namespace platform {

// Makes it the application's font; call once the QApplication exists.
void UseProgramFont();

}  // namespace platform
