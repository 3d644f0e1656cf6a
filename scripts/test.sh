#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test. Ends with
# the test runner's summary; the exit code is the test runner's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
BUILD_DIR="${OLVANTA_BUILD_DIR:-build}"
# This command is the gate, as CI is: a browser, node, Xvfb or FTP server that
# a test needs and cannot find fails the test instead of skipping it.
export CI="${CI:-true}"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
cd "$BUILD_DIR"
exec ctest --output-on-failure -j "$(nproc)" "$@"
