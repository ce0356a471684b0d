#pragma once

#include <filesystem>

// What the desktop note is made with. Tests pass a temporary program folder
// and say whether see-through pixels can be shown.
struct NoteContext {
    std::filesystem::path programFolder;
    // The window-place file beside the executable ("Zentick.ini").
    std::filesystem::path windowPlaceFile;
    // A compositor shows partly see-through pixels (platform::CompositorRunning);
    // without one the see-through note is cut out by a window mask instead.
    bool compositing{true};
    // The window system reports window places (platform::WindowPlacesReported);
    // where it does not, the place read at start is the one kept.
    bool placesReported{true};
};
