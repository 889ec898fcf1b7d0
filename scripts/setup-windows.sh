#!/usr/bin/env bash
# Installs the tools for the Windows build: the MinGW-w64 cross compiler and wine.
# Not part of the Linux quick start. Does nothing when every package is already there.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix mingw-w64 wine wine64
  cmake ninja-build dpkg-dev googletest
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "setup-windows: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
