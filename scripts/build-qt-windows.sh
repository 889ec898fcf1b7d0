#!/usr/bin/env bash
# Builds Qt 6 for Windows (Core, Gui, Widgets, Test, the windows and offscreen platform plugins)
# from Debian's qt6-base source package, the same version as the host's Qt, with the MinGW-w64
# cross compiler. Once: 35-55 minutes on two cores. The result is kept outside the repository,
# in ${XDG_CACHE_HOME:-~/.cache}/modtools/qt6-mingw-<version>, and this script does nothing when
# it is there. Prints the folder on its last line.
#
# MODTOOLS_QT_WINDOWS_ARCHIVE may name a .tar.xz of that folder as this script makes it (made on
# another machine of this kind); when its sha256 is the one in scripts/qt-windows-archive.sha256,
# it is unpacked instead of building, in seconds. A missing or different archive is reported and
# Qt is built as without it (MODTOOLS_QT_WINDOWS_BUILD=no: the script fails instead, for CI,
# which has no hour to spare). One run at a time fills the folder (a lock in the cache).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-windows.sh"

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/modtools"
prefix="$cache/qt6-mingw-${version//[^A-Za-z0-9.+-]/_}"
mkdir -p "$cache"
# Two checkouts share the cache: the second waits for the first and then finds its result.
exec 9> "$cache/qt6-mingw.lock"
if ! flock -n 9; then
  echo "build-qt-windows: waiting for another run that is filling $prefix" >&2
  flock 9
fi
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# unpack_archive ARCHIVE: fills $prefix from a checked archive; fails (saying why) otherwise.
unpack_archive() {
  local archive=$1 expected actual unpack
  expected=$(cut -d' ' -f1 "$top/scripts/qt-windows-archive.sha256")
  if [ ! -f "$archive" ]; then
    echo "build-qt-windows: MODTOOLS_QT_WINDOWS_ARCHIVE names no file ($archive); building instead" >&2
    return 1
  fi
  actual=$(sha256sum "$archive" | cut -d' ' -f1)
  if [ "$actual" != "$expected" ]; then
    echo "build-qt-windows: $archive has sha256 $actual, not the expected $expected; building instead" >&2
    return 1
  fi
  # Unpacked beside the final folder and renamed into place, so that an interrupted unpack
  # never looks complete.
  unpack="$cache/qt6-mingw-unpack"
  rm -rf "$unpack" "$prefix"
  mkdir -p "$unpack"
  if ! tar -xJf "$archive" -C "$unpack" || [ ! -f "$unpack/${prefix##*/}/.complete" ]; then
    echo "build-qt-windows: $archive does not hold ${prefix##*/}/.complete; building instead" >&2
    rm -rf "$unpack"
    return 1
  fi
  mv "$unpack/${prefix##*/}" "$prefix"
  rm -rf "$unpack"
  echo "build-qt-windows: Qt for Windows unpacked from $archive" >&2
}
if [ -n "${MODTOOLS_QT_WINDOWS_ARCHIVE:-}" ] && unpack_archive "$MODTOOLS_QT_WINDOWS_ARCHIVE"; then
  echo "$prefix"
  exit 0
fi
if [ "${MODTOOLS_QT_WINDOWS_BUILD:-yes}" = no ]; then
  echo "build-qt-windows: Qt for Windows is not in the cache and MODTOOLS_QT_WINDOWS_BUILD=no: not built" >&2
  exit 1
fi

work="$cache/qt6-mingw-build"
mkdir -p "$work"
cd "$work"

# The source of the host's version, from Debian's source lists (added beside the binary ones).
if ! ls -d qt6-base-*/ >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  if ! grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  apt-get source -qq --download-only "qt6-base=$version"
  dpkg-source -x --no-check qt6-base_*.dsc >/dev/null
fi
src=$(ls -d "$work"/qt6-base-*/ | head -n 1)

# Without OpenGL and Direct2D, two configuration checks in the Windows platform plugin of this
# version need the matching feature as well.
plugin="$src/src/plugins/platforms/windows"
sed -i 's/^#if QT_CONFIG(dynamicgl)$/& \&\& QT_CONFIG(opengl)/' "$plugin/qwindowswindow.cpp"
sed -i 's/^#if QT_CONFIG(directwrite3)$/& \&\& QT_CONFIG(direct2d)/' "$plugin/qwindowsintegration.cpp"

cmake -G Ninja -S "$src" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DMINGW_THIRD_PARTY=ON \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_direct2d=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF -DINPUT_openssl=no -DFEATURE_jpeg=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_freetype=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON
cmake --build "$work/build" -j "$(nproc)"
cmake --install "$work/build" >/dev/null
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
