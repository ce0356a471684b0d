#pragma once

// An invisible player of WAV and MP3 files (the main window's reminderPlayer for
// reminders and shutdowns, chimePlayer for the hourly chime). Playing never
// waits for the end of the sound. A player without a working sound backend
// stays silent and never fails.

#include <QString>

namespace platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Stops what is playing and forgets the file.
    virtual void close() = 0;
    // Gives the player a file, opens it and starts playing (after close()).
    virtual void play(const QString &file) = 0;
    // True when nothing plays: closed, never started, or played to its end.
    virtual bool stopped() const = 0;
    // Loads what playing needs and opens `file` ahead of its play(file), so
    // that the sound then starts at once. What plays goes on: then the file
    // is opened at its play().
    virtual void prepare(const QString &file) { (void)file; }
    // Lets go of a prepared file that was not played; what plays goes on.
    virtual void releasePrepared() {}
};

// A player that plays nothing; for a desktop without sound and for tests.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void close() override { m_file.clear(); }
    void play(const QString &file) override { m_file = file; }
    bool stopped() const override { return true; }
    const QString &lastFile() const { return m_file; }

private:
    QString m_file;
};

}  // namespace platform
