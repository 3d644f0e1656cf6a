#!/usr/bin/env bash
# Installs what the build needs and is missing (scripts/deps.sh build), builds
# the programs alone, without the tests and the benchmarks, into
# build-package/ (CMake's "package" preset: OLVANTA_BUILD_TESTS and
# OLVANTA_BUILD_BENCH off), and makes the Debian package there. Ends with the
# package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build
cmake --preset package
cmake --build --preset package "$@"
cd build-package
cpack -G DEB
ls "$PWD"/olvanta_*.deb
