#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks what a player gets from it.
#   install_test.sh BUILD WORKDIR APP_ID VERSION BUILT_IN_DATA_DIR
set -u
build=$1
work=$2
id=$3
version=$4
builtin_data=$5

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/home"
prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

program=$prefix/lib/games/skyvorden/skyvorden
runner=$prefix/lib/games/skyvorden/skyvorden-headless
launcher=$prefix/games/skyvorden
data=$prefix/share/games/skyvorden/dat
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

for f in "$program" "$runner" "$launcher"; do
  [ -x "$f" ] || fail "$f is not an installed program"
done
for f in "$data/svdat.dat" "$data/splash.dat" "$desktop" "$metainfo" \
  "$prefix/share/man/man6/skyvorden.6.gz" "$prefix/share/doc/skyvorden/copyright"; do
  [ -s "$f" ] || fail "$f is missing"
done
# Each icon at its size: a PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/skyvorden.png
  got=$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$got" = "${size}x${size}" ] || fail "$icon is $got, not ${size}x${size}"
done
grep -q "^Icon=skyvorden$" "$desktop" || fail "the desktop entry names another icon"
grep -q "^Exec=.*/games/skyvorden$" "$desktop" || fail "the desktop entry does not start the launcher"
gzip -dc "$prefix/share/man/man6/skyvorden.6.gz" | grep -q '^\.TH SKYVORDEN 6' ||
  fail "the man page is not in section 6"

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/setup --test)"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate $metainfo"; }

# The installed runner, from a folder that has nothing of the game: it finds the installed data,
# and the save file lands where it was started.
cd "$work/elsewhere" || exit 1
"$runner" --frames 240 --shot 240:"$work/elsewhere/shot.png" >"$work/runner.log" 2>&1 ||
  { cat "$work/runner.log"; fail "the installed runner did not play"; }
[ -s shot.png ] || fail "the installed runner took no picture"
[ -s skyvorden.sav ] || fail "the installed runner wrote no save file in its working directory"

"$program" --version | head -1 | grep -qx "skyvorden $version" || fail "--version"
"$program" --help | grep -q -- "--version" || fail "--help"

# The launcher starts the game in the player's data folder, made when missing; without a
# display the game gets as far as its save file and the error, which says why.
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME= "$launcher" \
  >"$work/launcher.log" 2>&1
rc=$?
[ "$rc" -eq 255 ] || fail "the launcher without a display ended with $rc, not 255"
[ -s "$work/home/.local/share/skyvorden/skyvorden.sav" ] ||
  fail "the launcher did not start the game in ~/.local/share/skyvorden"
grep -q "Error:0126" "$work/launcher.log" || fail "no Error:0126 without a display"
grep -q "^skyvorden: no display" "$work/launcher.log" || fail "the error does not say why"
env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_DATA_HOME="$work/xdg" "$launcher" \
  >/dev/null 2>&1
[ -s "$work/xdg/skyvorden/skyvorden.sav" ] || fail "the launcher does not follow XDG_DATA_HOME"

# Without its data the program says what is missing and where it looked, and opens no window.
# Skipped where the data folder the build names is installed on this machine.
if [ ! -e "$builtin_data/dat/svdat.dat" ]; then
  mv "$data" "$data.away"
  "$program" >"$work/nodata.log" 2>&1
  rc=$?
  mv "$data.away" "$data"
  [ "$rc" -eq 1 ] || fail "without its data the program ended with $rc, not 1"
  [ "$(wc -l <"$work/nodata.log")" -eq 1 ] || fail "without its data: not one line"
  grep -q "dat/svdat.dat is missing; looked in $prefix/lib/games/skyvorden, $prefix/share/games/skyvorden and" \
    "$work/nodata.log" || { cat "$work/nodata.log"; fail "the missing data's message"; }
  # A data file that is there but cannot be read is named with the reason.
  mv "$data/svdat.dat" "$work/svdat.dat.away"
  mkdir "$data/svdat.dat"
  "$program" >"$work/unreadable.log" 2>&1
  rc=$?
  rmdir "$data/svdat.dat"
  mv "$work/svdat.dat.away" "$data/svdat.dat"
  [ "$rc" -eq 1 ] || fail "with unreadable data the program ended with $rc, not 1"
  grep -qx "skyvorden: cannot read the game data $data/svdat.dat: Is a directory" \
    "$work/unreadable.log" || { cat "$work/unreadable.log"; fail "the unreadable data's message"; }
fi

[ "$failures" -eq 0 ] || exit 1
echo "install layout: all checks passed"
