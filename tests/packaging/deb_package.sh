#!/bin/sh
# Builds the Debian package from the build folder into a temporary folder and
# checks it: its name, the run-time packages it depends on, the files it
# installs, its commands (olvanta and flyerview, with links under the
# programs' names) and their manual pages, the desktop entry and AppStream
# description it carries, and what lintian says of it (no error and no
# warning).
# Usage: deb_package.sh CPACK BUILD_DIR
set -eu
cpack=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/olvanta-deb-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  fail "cpack could not build the package"
fi
set -- "$tmp"/out/olvanta_*.deb
[ -f "$1" ] || fail "cpack made no olvanta_*.deb"
deb=$1

# The control fields.
dpkg-deb -I "$deb" >"$tmp/info"
grep -qx ' Package: olvanta' "$tmp/info" || fail "the package is not named olvanta"
depends=$(sed -n 's/^ Depends: //p' "$tmp/info")
[ -n "$depends" ] || fail "the package names no Depends"
echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | sort -u >"$tmp/depends"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginecore6 libqt6webenginewidgets6 \
         libqt6webchannel6 libqt6webenginecore6-bin qt6-image-formats-plugins libzip4 libcurl4 libshp2 \
         libsecret-1-0 libpugixml1v5 fonts-dejavu-core fonts-liberation2; do
  grep -qx "$p" "$tmp/depends" || fail "Depends lacks $p: $depends"
done

# The files, all below /usr.
dpkg-deb -c "$deb" | awk '{ print $6 }' >"$tmp/files"
for f in ./usr/bin/olvanta ./usr/bin/flyerview ./usr/bin/Olvanta ./usr/bin/Flyerview \
         ./usr/share/olvanta/Maps/worldcountries/map.xml ./usr/share/olvanta/Modules/standard.swf \
         ./usr/share/olvanta/Files/olvanta-player.js ./usr/share/olvanta/Languages/English/Language.xml \
         ./usr/share/olvanta/mapfilter.xml ./usr/share/olvanta/icons/standard/dot_red.swf \
         ./usr/share/applications/olvanta.desktop \
         ./usr/share/icons/hicolor/scalable/apps/olvanta.svg ./usr/share/icons/hicolor/256x256/apps/olvanta.png \
         ./usr/share/metainfo/com.cartoloom.olvanta.metainfo.xml \
         ./usr/share/doc/olvanta/copyright ./usr/share/doc/olvanta/changelog.gz \
         ./usr/share/man/man1/olvanta.1.gz ./usr/share/man/man1/flyerview.1.gz \
         ./usr/share/man/man1/Olvanta.1.gz ./usr/share/man/man1/Flyerview.1.gz; do
  grep -qx "$f" "$tmp/files" || fail "the package lacks $f"
done
if grep -v -e '^\./$' -e '^\./usr/' "$tmp/files" >"$tmp/outside"; then
  fail "the package installs outside /usr: $(head -3 "$tmp/outside")"
fi

# What the desktop reads, as installed.
dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/olvanta.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/com.cartoloom.olvanta.metainfo.xml" \
  || fail "appstreamcli validate"
# The commands, in small letters, lead to the programs, which keep their
# names (the editor names its settings file after its executable); the
# manual pages are the commands', and the programs' names lead to them.
for names in olvanta:Olvanta flyerview:Flyerview; do
  command=${names%%:*}
  program=${names#*:}
  bin=$tmp/root/usr/bin
  man=$tmp/root/usr/share/man/man1
  [ -f "$bin/$program" ] && [ ! -L "$bin/$program" ] && [ -x "$bin/$program" ] \
    || fail "/usr/bin/$program is not an executable file"
  [ -L "$bin/$command" ] && [ "$(readlink "$bin/$command")" = "$program" ] \
    || fail "the command /usr/bin/$command is not a link to $program"
  [ -f "$man/$command.1.gz" ] && [ ! -L "$man/$command.1.gz" ] || fail "$command.1.gz is not a manual page"
  gzip -dc "$man/$command.1.gz" | grep -qx "$command \\\\- .*" || fail "$command.1 is not named $command"
  [ -L "$man/$program.1.gz" ] && [ "$(readlink "$man/$program.1.gz")" = "$command.1.gz" ] \
    || fail "$program.1.gz is not a link to $command.1.gz"
done
desktop=$tmp/root/usr/share/applications/olvanta.desktop
grep -qx 'Exec=olvanta' "$desktop" && grep -qx 'TryExec=olvanta' "$desktop" \
  || fail "the desktop entry does not start the command olvanta"
grep -qx 'StartupWMClass=Olvanta' "$desktop" \
  || fail "the desktop entry names another window class than the editor's, Olvanta"

# What Debian's checker says: no error and no warning (notes are shown).
command -v lintian >/dev/null || fail "lintian is missing: run scripts/deps.sh"
if ! lintian --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1; then
  cat "$tmp/lintian" >&2
  fail "lintian reports errors or warnings"
fi
cat "$tmp/lintian"
echo "checked $(basename "$deb")"
