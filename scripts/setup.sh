#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Sourced by run.sh, test.sh and bench.sh.
set -euo pipefail

TOCKLY_PACKAGES=(
    # build
    g++ cmake make pkg-config clang libclang-rt-14-dev
    libsqlite3-dev libgtest-dev libbenchmark-dev
    # iCalendar files: reading, writing, time zones and repeat rules; a second,
    # independent reader checks what the program writes, and a reference
    # expansion checks the moments other programs' items ring at
    libical-dev python3-icalendar python3-recurring-ical-events
    qt6-base-dev qt6-multimedia-dev libgl-dev libxcb1-dev
    # the update check's signature (Ed25519) and the web panels
    libssl-dev qt6-webengine-dev
    # calendar sync: the secret store, and a real CalDAV server and
    # another client for the tests
    qtkeychain-qt6-dev radicale python3-caldav
    # sound playback through Qt Multimedia's GStreamer backend
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    # making the shipped sounds
    espeak-ng lame sox
    # running windows without a desktop, looking at them, and Chinese text
    xvfb xauth xdotool imagemagick trayer fonts-wqy-microhei xcompmgr libx11-dev libxdamage-dev sqlite3
    # a window manager under Xvfb, whose title bars and frames the screenshots show
    openbox
    # Qt's own Chinese texts for the standard dialogs and buttons
    qt6-translations-l10n
    # desktop notifications: a private session bus and a notification service
    # written in Python for the tests, and a notification daemon to look at them
    dbus-daemon python3-dbus python3-gi dunst libnotify-bin
    # the Debian package (package.sh), checking its desktop entry, metadata and
    # the autostart entry the program writes,
    # and rendering the icon (make-icons.sh)
    dpkg-dev file desktop-file-utils appstream librsvg2-bin
)

tockly_missing_packages() {
    local missing=()
    for package in "${TOCKLY_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]:-}"
}

tockly_install_packages() {
    local missing
    missing=$(tockly_missing_packages)
    if [ -z "$missing" ]; then
        return 0
    fi
    echo "Installing missing packages: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}
