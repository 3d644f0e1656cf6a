#!/bin/sh
# Runs the desktop keyring test against a fresh gnome-keyring, unlocked with a
# throw-away password, on a private session bus, with a temporary HOME: the
# user's own keyring is never touched. Argument: the platform test program.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_HOME="$home/.local/share"
export XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" OLVANTA_KEYRING_SESSION=1
unset DISPLAY WAYLAND_DISPLAY
exec dbus-run-session -- sh -c '
  printf %s keyring-unlock | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  exec "$1" --gtest_filter=KeyringSecretStore.KeepsReplacesAndForgetsPerAccount' keyring "$1"
