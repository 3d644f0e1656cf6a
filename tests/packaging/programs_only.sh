#!/bin/sh
# Configures the sources as the Debian package's build does (CMake's
# "package" preset, which scripts/package.sh builds) in a temporary folder,
# and checks what that build would make: both programs and the package's
# files, and no test program, test support library or benchmark.
# Usage: programs_only.sh CMAKE SOURCE_DIR
set -eu
cmake=$1
src=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/olvanta-package-build-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v ninja >/dev/null || fail "ninja is missing: run scripts/deps.sh build"
cd "$src"
if ! "$cmake" --preset package -S "$src" -B "$tmp/build" >"$tmp/configure.log" 2>&1; then
  cat "$tmp/configure.log" >&2
  fail "the package preset does not configure"
fi
grep -qx 'OLVANTA_BUILD_TESTS:BOOL=OFF' "$tmp/build/CMakeCache.txt" || fail "the preset builds the tests"
[ -f "$tmp/build/CPackConfig.cmake" ] || fail "the preset's build makes no package"

ninja -C "$tmp/build" -t targets all | sed 's/:.*//' >"$tmp/targets"
for t in Olvanta Flyerview olvanta_data olvanta_docs; do
  grep -qx "$t" "$tmp/targets" || fail "the package's build lacks the target $t"
done
if grep -E '(_tests|Bench|testsupport)$' "$tmp/targets" >"$tmp/extra"; then
  fail "the package's build makes tests or benchmarks: $(head -5 "$tmp/extra" | tr '\n' ' ')"
fi
echo "the package's build makes the programs alone: $(ninja -C "$tmp/build" -t commands | wc -l) commands"
