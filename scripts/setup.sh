#!/usr/bin/env bash
# Installs what building, running and testing the tools needs on Debian 12.
# Does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  libvorbis-dev libogg-dev
  libsquish-dev  # DDS textures in Tavrin's model view
  libsdl2-dev  # sound playback
  vorbis-tools  # oggdec: the reference decoder the playback's decoding is tested against
  xvfb xauth
  xdg-utils  # the desktop launcher behind Kelbrin's Help and "open in the file manager"
  # Qt's own Russian texts (dialog buttons, context menus); the program starts without them.
  qt6-translations-l10n
)

"$(dirname "$0")/apt-install-missing.sh" setup "${packages[@]}"
