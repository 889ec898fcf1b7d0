#!/usr/bin/env bash
# Takes the documentation pictures of one tool under a virtual display:
#   scripts/screenshots.sh tavrin|kelbrin
# A driver built on each tool's window shows it, grabs it and quits: the programs themselves
# hold nothing for pictures.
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

# shot <picture> [--click BUTTON | --key KEY] [argument...]: one picture of Tavrin's window
# as it shows for the arguments (after the click, or the dialog the key opened).
shot() {
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/bin/tavrin_screenshots" "$@"
  echo "wrote $1"
}

tavrin_pictures() {
  configure
  quietly cmake --build "$build" --target tavrin_screenshots tavrin_sample_models
  "$build/bin/tavrin_sample_models" "$work"
  shot "$root/docs/tavrin-help.png"
  shot "$root/docs/tavrin-edit.png" "$work/edit/stalker_bandit.ogf"
  shot "$root/docs/tavrin-dump.png" --click pngbDump "$work/dump/meshes"
  shot "$root/docs/tavrin-properties.png" --key F4 "$work/edit/stalker_bandit.ogf"
  shot "$root/docs/tavrin-view.png" --key F6 "$work/view/gamedata/meshes/props/crate.ogf"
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
