#!/usr/bin/env bash
# Builds the project for 64-bit Windows with the MinGW-w64 cross compiler and runs its tests
# under wine through CTest. Without Qt for Windows (scripts/build-qt-windows.sh, kept in a cache
# folder) the Qt-free part is built and run: platform, both cores, the command-line support and
# kelbrin-cli. With it, the windows, tavrin-cli and the tests that need Qt as well.
# WINDOWS_QT=skip leaves the cached Qt out even when it is there.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
scripts/setup-windows.sh

deps=$(scripts/build-deps-windows.sh | tail -n 1)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/modtools"
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
qt="$cache/qt6-mingw-${qt_version//[^A-Za-z0-9.+-]/_}"

build=build/windows
gui=OFF
qt_options=(-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
if [ "${WINDOWS_QT:-}" != skip ] && [ -n "$qt_version" ] && [ -f "$qt/.complete" ]; then
  gui=ON
  build=build/windows-qt
  qt_options=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  deps="$deps;$qt"
  echo "test-windows: with Qt for Windows from $qt"
else
  echo "test-windows: Qt for Windows not in the cache: windows, tavrin-cli and the tests that need Qt are skipped"
fi

# A wine prefix of our own, made once; nothing of wine's own talk in the output.
export WINEPREFIX="$cache/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# wine hands Qt's variables to a Windows program only under a WINE prefix.
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "test-windows: making the wine prefix $WINEPREFIX"
  DISPLAY= wineboot -i > /dev/null 2>&1
fi

launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The Windows Ogg and Vorbis libraries, not the host's.
export PKG_CONFIG_LIBDIR="${deps//;/\/lib\/pkgconfig:}/lib/pkgconfig"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$deps" -DMODTOOLS_GUI=$gui -DMODTOOLS_BENCH=OFF \
  "${qt_options[@]}" "${launcher[@]}" > /dev/null
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
DISPLAY= cmake --build "$build" -j "$jobs"

# The test programs find the Qt DLLs (when built with Qt) through wine's PATH.
if [ "$gui" = ON ]; then export WINEPATH="$(winepath -w "$qt/bin")"; fi
cd "$build"
DISPLAY= ctest --output-on-failure -j "$jobs" --timeout 600
