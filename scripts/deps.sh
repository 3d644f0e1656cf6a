#!/usr/bin/env bash
# Installs the Debian 12 packages that Olvanta needs to build, run and test,
# but only those that are missing: a second run installs nothing.
#   scripts/deps.sh          everything: the build, the tests and the benchmarks
#   scripts/deps.sh build    only what the build of the programs and of the
#                            Debian package needs (scripts/package.sh)
set -euo pipefail

# The programs and their Debian package (dpkg-shlibdeps of dpkg-dev and file
# find the libraries the package depends on).
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev libgl-dev
  libpugixml-dev libzip-dev zlib1g-dev libcurl4-openssl-dev libshp-dev libsecret-1-dev libacl1-dev
  dpkg-dev file
)
# Running the programs from the build tree, the tests and the benchmarks.
TEST_PACKAGES=(
  qt6-image-formats-plugins
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  golang-github-jonas-p-go-shp-dev
  xvfb xauth x11-utils openbox libxml2-utils python3-pyftpdlib zip unzip
  desktop-file-utils appstream lintian
  gnome-keyring dbus
  iso-codes tzdata fonts-dejavu-core fonts-liberation2
  nodejs chromium firefox-esr
  # The published-folder tests serve the folder with Debian's Apache, started
  # by the test itself on the loopback (the system's own service is not used).
  apache2
)

case "${1:-}" in
  "") PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  build) PACKAGES=("${BUILD_PACKAGES[@]}") ;;
  *)
    echo "usage: scripts/deps.sh [build]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
