#!/usr/bin/env bash
# Pictures of both windows for Windows, and the check that they start from the zip: the zip
# (scripts/package-windows.sh) is unpacked into a scratch folder and each window is started
# from there under wine, with Qt's Windows platform plugin on a virtual X display and no other
# folder on wine's PATH, so a DLL missing from the zip stops it. Writes
# docs/tavrin-windows.png (a generated model open) and docs/kelbrin-windows.png (a folder of
# generated sounds, one of them selected). Needs Qt for Windows (see package-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
scripts/apt-install-missing.sh screenshots-windows xvfb xauth xdotool imagemagick
scripts/package-windows.sh
source scripts/windows-env.sh
# A prefix of its own: wine binds a prefix's desktop to the display of the first program that
# starts there, and the tests run in the shared prefix without one.
export WINEPREFIX="$windows_cache/wine-prefix-display"
windows_prefix_ready
build=build/windows-qt
cmake --build "$build" -j "$windows_jobs" --target tavrin_sample_models kelbrin_sample_sounds > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "dist/$(windows_package_name).zip" -d "$work"
app="$work/$(windows_package_name)"
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

# The sample files, written by the Windows generators (they run from the build tree).
"$top/cmake/wine-emulator.sh" "$build/bin/tavrin_sample_models.exe" "$(windows_path "$work/models")"
"$top/cmake/wine-emulator.sh" "$build/bin/kelbrin_sample_sounds.exe" "$(windows_path "$work/gamedata/sounds")"
# The generators ran without a display; a wine server left from them would keep the prefix's
# desktop off the virtual display and no window could be made there.
wineserver -k 2> /dev/null || true
wineserver -w

# The Windows platform plugin. Under wine the system's text drawing leaves the text inside edit
# boxes blank (the labels and lists show); the plugin's own FreeType engine draws it as
# Windows does.
export platform="windows:fontengine=freetype"

# On the virtual display: starts PROGRAM (a file in the unpacked folder) with ARGUMENT, waits
# for its window titled TITLE, clicks at CLICK (x,y in the window; empty: no click), grabs the
# window into PICTURE once its picture stops changing, and ends the program.
on_display() {
  local picture=$1 title=$2 click=$3 program=$4 argument=$5
  local log="${program%/*}/../${picture##*/}.log" window
  (cd "$(dirname "$program")" && exec env -u WINEPATH WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    WINEQT_QPA_PLATFORM="$platform" wine "./$(basename "$program")" "$argument") > "$log" 2>&1 &
  local pid=$!
  if ! window=$(timeout 120 xdotool search --sync --onlyvisible --name "^$title" | head -n 1); then
    echo "screenshots-windows: $(basename "$program") showed no window:" >&2
    cat "$log" >&2
    kill "$pid" 2> /dev/null
    return 1
  fi
  settled "$window"
  if [ -n "$click" ]; then
    local unclicked
    unclicked=$(grab_sum "$window")
    xdotool mousemove --window "$window" "${click%,*}" "${click#*,}" click 1
    settled "$window" "$unclicked"
  fi
  import -window "$window" "$picture"
  kill "$pid"
  wait "$pid" || true
}

grab_sum() { import -window "$1" rgb:- | md5sum; }

# settled WINDOW [EARLIER]: waits (up to a minute) until two grabs of the window in a row are
# the same, and differ from the EARLIER grab's sum where one is given.
settled() {
  local before now
  before=$(grab_sum "$1")
  for _ in $(seq 600); do
    sleep 0.1
    now=$(grab_sum "$1")
    [ "$now" = "$before" ] && [ "$now" != "${2:-}" ] && return 0
    before=$now
  done
  echo "screenshots-windows: the window did not settle" >&2
  return 1
}

shoot() {
  xvfb-run -a -s "-screen 0 1024x768x24" \
    bash -c "set -euo pipefail; $(declare -f on_display grab_sum settled); on_display \"\$@\"" shoot "$@"
  wineserver -w  # the next window binds the desktop to its own display
  echo "wrote ${1#"$top"/}"
}

shoot "$top/docs/tavrin-windows.png" "Tavrin" "" "$app/tavrin.exe" \
  "$(windows_path "$work/models/edit/stalker_bandit.ogf")"
# A click on the fourth entry: the sound with a Cyrillic name, which carries a record.
shoot "$top/docs/kelbrin-windows.png" "S.T.A.L.K.E.R. Pondrel" "60,120" "$app/kelbrin.exe" \
  "$(windows_path "$work/gamedata/sounds")"
