#!/usr/bin/env bash
# Configures (first time only) and builds Olvanta incrementally into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${OLVANTA_BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$BUILD_DIR" "$@"
