#!/usr/bin/env bash
# Renders the programs' SVG icons to the PNG sizes that the windows embed (the toolkit's
# SVG support is not needed at run time). Run after changing an SVG; the PNGs are committed.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for program in tavrin kelbrin; do
  for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$program.svg" -o "png/$program-$size.png"
  done
done
