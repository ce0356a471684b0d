#!/bin/sh
# Runs one test with a home and XDG folders of its own, made empty for it and
# removed afterwards: what a test (or a library under it: Qt's file dialogs,
# GStreamer's registry) writes to the home never reaches the real one.
dir=$(mktemp -d "${TMPDIR:-/tmp}/tockly-test-home.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
export HOME="$dir/home"
export XDG_CONFIG_HOME="$dir/config"
export XDG_CACHE_HOME="$dir/cache"
export XDG_DATA_HOME="$dir/data"
export XDG_STATE_HOME="$dir/state"
export XDG_RUNTIME_DIR="$dir/runtime"
mkdir "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" || exit 1
mkdir -m 700 "$XDG_RUNTIME_DIR" || exit 1
"$@"
