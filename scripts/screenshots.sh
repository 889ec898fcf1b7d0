#!/usr/bin/env bash
# Takes the documentation pictures of one tool under a virtual display:
#   scripts/screenshots.sh tavrin|kelbrin
# The program grabs its own window (MODTOOLS_SCREENSHOT) once shown and quits; with
# MODTOOLS_SCREENSHOT_KEY it presses that key first and grabs the dialog the key opened.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/quiet.sh"
program="${1:-}"

build="$root/build/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

configure() {
  quietly cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMODTOOLS_SANITIZE=OFF \
    -DMODTOOLS_BENCH=OFF
}

# shot <picture> <program> [argument...]: one picture of the window as it first shows.
shot() {
  local picture="$1"
  shift
  xvfb-run -a -s "-screen 0 1024x768x24" env MODTOOLS_SCREENSHOT="$picture" "$@"
  echo "wrote $picture"
}

tavrin_pictures() {
  configure
  quietly cmake --build "$build" --target tavrin tavrin_sample_models
  "$build/bin/tavrin_sample_models" "$work"
  local tavrin="$build/bin/tavrin"
  shot "$root/docs/tavrin-help.png" "$tavrin"
  shot "$root/docs/tavrin-edit.png" "$tavrin" "$work/edit/stalker_bandit.ogf"
  MODTOOLS_SCREENSHOT_CLICK=pngbDump shot "$root/docs/tavrin-dump.png" "$tavrin" "$work/dump/meshes"
  MODTOOLS_SCREENSHOT_KEY=F4 shot "$root/docs/tavrin-properties.png" "$tavrin" \
    "$work/edit/stalker_bandit.ogf"
  MODTOOLS_SCREENSHOT_KEY=F6 shot "$root/docs/tavrin-view.png" "$tavrin" \
    "$work/view/gamedata/meshes/props/crate.ogf"
}

# Kelbrin's pictures come from a driver built on the same window: it fills a folder with
# encoder-made sounds, selects one with a record and one without, and grabs the window.
kelbrin_pictures() {
  configure
  quietly cmake --build "$build" --target kelbrin kelbrin_screenshots
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/bin/kelbrin_screenshots" "$root/docs"
}

case "$program" in
  tavrin) tavrin_pictures ;;
  kelbrin) kelbrin_pictures ;;
  *)
    echo "usage: scripts/screenshots.sh tavrin|kelbrin" >&2
    exit 2
    ;;
esac
