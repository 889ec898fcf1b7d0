#!/usr/bin/env bash
# Renders the programs' SVG icons to the PNG sizes that the windows embed (the toolkit's
# SVG support is not needed at run time), and packs them into one .ico per program for the
# Windows programs. Run after changing an SVG; the PNGs and .ico files are committed.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for program in tavrin kelbrin; do
  for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$program.svg" -o "png/$program-$size.png"
  done
done
# The same renditions in one icon file each, embedded in the Windows programs.
for program in tavrin kelbrin; do
  python3 make-ico.py "$program.ico" png/"$program"-{16,24,32,48,64,128,256}.png
done
