#!/usr/bin/env bash
# Pictures of both windows for Windows, running under wine with Qt's Windows platform plugin on a
# virtual X display: docs/tavrin-windows.png (tavrin.exe from the zip's folder, a generated model
# open) and docs/kelbrin-windows.png (Kelbrin's picture driver, built on the same window, on
# generated sounds). Needs Qt for Windows in the cache; makes the zip first.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
scripts/package-windows.sh
source scripts/windows-env.sh
build=build/windows-qt
cmake --build "$build" -j "$windows_jobs" --target tavrin_sample_models kelbrin_screenshots > /dev/null
stage=$(ls -d build/package-windows/tavrin-kelbrin-*-windows-x64 | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
export WINEQT_QPA_PLATFORM=windows
display=(xvfb-run -a -s "-screen 0 1024x768x24")

"$top/cmake/wine-emulator.sh" "$build/bin/tavrin_sample_models.exe" "$(windows_path "$work/models")"
# The program grabs its own window once shown (its screenshot hook) and quits.
WINEMODTOOLS_SCREENSHOT="$(windows_path "$top/docs/tavrin-windows.png")" \
  "${display[@]}" "$top/cmake/wine-emulator.sh" "$stage/tavrin.exe" \
  "$(windows_path "$work/models/edit/stalker_bandit.ogf")"
echo "wrote docs/tavrin-windows.png"

mkdir -p "$work/kelbrin"
"${display[@]}" "$top/cmake/wine-emulator.sh" "$build/bin/kelbrin_screenshots.exe" \
  "$(windows_path "$work/kelbrin")"
cp "$work/kelbrin/kelbrin-main.png" docs/kelbrin-windows.png
echo "wrote docs/kelbrin-windows.png"
