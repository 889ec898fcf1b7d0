#!/usr/bin/env bash
# Installs the tools for the Windows build: the MinGW-w64 cross compiler and wine.
# Not part of the Linux quick start. Does nothing when every package is already there.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix mingw-w64 wine wine64
  cmake ninja-build dpkg-dev googletest
  zip unzip  # the Windows zip (scripts/package-windows.sh) and its check
  qt6-translations-l10n  # the toolkit's Russian texts for Tavrin in the zip
  nsis  # the Windows installer (scripts/package-windows.sh)
)

"$(dirname "$0")/apt-install-missing.sh" setup-windows "${packages[@]}"
