#pragma once

// The desktop note's place on the screen, kept in the window-place file named
// after the executable (WindowPlaceFile) under section "TodayForm Position".

#include <filesystem>

namespace tockly {

struct WindowPlace {
    int left{};
    int top{};
    int width{};
    int height{};
    int state{};  // 0 normal, 1 minimised, 2 maximised

    static constexpr int kMaximised = 2;

    bool operator==(const WindowPlace &) const = default;
};

// Each key as an integer; a missing key or one that is not a number gives its
// default from SettingKey.h, the note's design place.
WindowPlace ReadWindowPlace(const std::filesystem::path &file);

// Writes WindowState always and the four others only when the window is not
// maximised, so that a maximised note comes back to its last normal place.
// Throws ConfigError naming the file.
void WriteWindowPlace(const std::filesystem::path &file, const WindowPlace &place);

}  // namespace tockly
