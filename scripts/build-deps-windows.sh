#!/usr/bin/env bash
# Builds the libraries the Windows build links, with the MinGW-w64 cross compiler: GoogleTest from
# Debian's /usr/src/googletest, and from Debian's source packages of the host's versions
# libogg + libvorbis (the tests make real sounds with the encoder; playback decodes with
# vorbisfile), libsquish (DDS textures) and SDL2 (sound playback). Static libraries, so the
# Windows zip carries no more DLLs; a few minutes each, once. Each is kept outside the repository in ${XDG_CACHE_HOME:-~/.cache}/modtools/, in a folder
# named by its version, and nothing is done when it is there. Prints the folders, separated by
# ';' (a CMAKE_PREFIX_PATH), on its last line.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-windows.sh"
# The host's packages whose versions are built (also in scripts/setup.sh).
"$top/scripts/apt-install-missing.sh" build-deps-windows libogg-dev libvorbis-dev libsquish-dev libsdl2-dev

cache="${XDG_CACHE_HOME:-$HOME/.cache}/modtools"
toolchain="$top/cmake/mingw-w64-x86_64.cmake"
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
mkdir -p "$cache"

version_of() { dpkg-query -W -f='${Version}' "$1" | tr -c 'A-Za-z0-9.+\n-' _; }

# cmake_install NAME SOURCE PREFIX [OPTIONS...]: configure, build and install one library.
cmake_install() {
  local name=$1 source=$2 prefix=$3
  shift 3
  local build="$cache/$name-build"
  rm -rf "$build"
  echo "build-deps-windows: building $name for Windows" >&2
  local started=$SECONDS
  cmake -G Ninja -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DMINGW_THIRD_PARTY=ON \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" >/dev/null
  rm -rf "$build"
  echo "build-deps-windows: built $name in $((SECONDS - started)) s" >&2
}

# Unpacks Debian's source package of the installed version of BINARY into a fresh folder.
debian_source() {
  local source_name=$1 binary=$2 work=$3
  local version
  version=$(dpkg-query -W -f='${Version}' "$binary")
  rm -rf "$work" && mkdir -p "$work"
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    local sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  (cd "$work" && apt-get source -qq --download-only "$source_name=$version" >/dev/null 2>&1 \
     && dpkg-source -x --no-check "${source_name}"_*.dsc src >/dev/null)
  echo "$work/src"
}

gtest="$cache/googletest-mingw-$(version_of googletest)"
if [ ! -f "$gtest/.complete" ]; then
  rm -rf "$gtest"
  cmake_install googletest /usr/src/googletest "$gtest" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
  touch "$gtest/.complete"
fi

vorbis="$cache/ogg-vorbis-mingw-$(version_of libogg-dev)-$(version_of libvorbis-dev)"
if [ ! -f "$vorbis/.complete" ]; then
  rm -rf "$vorbis"
  work="$cache/ogg-vorbis-source"
  cmake_install libogg "$(debian_source libogg libogg-dev "$work/ogg")" "$vorbis" -DINSTALL_DOCS=OFF
  cmake_install libvorbis "$(debian_source libvorbis libvorbis-dev "$work/vorbis")" "$vorbis" \
    -DOGG_INCLUDE_DIR="$vorbis/include" -DOGG_LIBRARY="$vorbis/lib/libogg.a"
  rm -rf "$work"
  touch "$vorbis/.complete"
fi

squish="$cache/squish-mingw-$(version_of libsquish-dev)"
if [ ! -f "$squish/.complete" ]; then
  rm -rf "$squish"
  work="$cache/squish-source"
  cmake_install libsquish "$(debian_source libsquish libsquish-dev "$work")" "$squish" \
    -DBUILD_SQUISH_WITH_OPENMP=OFF -DBUILD_SQUISH_EXTRA=OFF
  rm -rf "$work"
  touch "$squish/.complete"
fi

# For sound (WASAPI, DirectSound, winmm, and the dummy driver the tests use): the windows are
# Qt's, so SDL's input devices stay out and the build stays shorter. Video stays in: on Windows
# SDL's core calls into its Windows video code, and without it the library does not link.
sdl2="$cache/sdl2-mingw-$(version_of libsdl2-dev)"
if [ ! -f "$sdl2/.complete" ]; then
  rm -rf "$sdl2"
  work="$cache/sdl2-source"
  cmake_install SDL2 "$(debian_source libsdl2 libsdl2-dev "$work")" "$sdl2" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_AUDIO=ON -DSDL_WASAPI=ON -DSDL_DIRECTX=ON -DSDL_DUMMYAUDIO=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
  rm -rf "$work"
  touch "$sdl2/.complete"
fi

echo "$gtest;$vorbis;$squish;$sdl2"
