#!/usr/bin/env bash
# Installs what building and checking the Debian package needs, beyond scripts/setup.sh:
# the package tools, lintian, the desktop-entry and AppStream validators, the manual-page
# renderer. Does nothing when every package is already there.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
./apt-install-missing.sh setup-package \
  dpkg-dev fakeroot file lintian desktop-file-utils appstream man-db groff-base
