#!/usr/bin/env bash
# Installs what is missing, builds, and starts Olvanta. Without a display it
# starts under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
BUILD_DIR="${OLVANTA_BUILD_DIR:-build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD_DIR/olvanta/Olvanta" "$@"
fi
exec "$BUILD_DIR/olvanta/Olvanta" "$@"
