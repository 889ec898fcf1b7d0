# shellcheck shell=bash
# Sourced by the Windows scripts (test-windows.sh, package-windows.sh, screenshots-windows.sh):
# where the cached Windows libraries are, the wine prefix, and the one way the project is
# configured for Windows. Expects to be sourced from the repository's top folder.

windows_cache="${XDG_CACHE_HOME:-$HOME/.cache}/modtools"
windows_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
# The folder scripts/build-qt-windows.sh fills, and whether it is complete.
windows_qt="$windows_cache/qt6-mingw-${windows_qt_version//[^A-Za-z0-9.+-]/_}"
windows_qt_present() { [ -n "$windows_qt_version" ] && [ -f "$windows_qt/.complete" ]; }
# Whether the windows are built for Windows: a cached Qt, unless WINDOWS_QT=skip leaves it out.
windows_qt_used() { [ "${WINDOWS_QT:-}" != skip ] && windows_qt_present; }
# Fills the cache from MODTOOLS_QT_WINDOWS_ARCHIVE when one is named and Qt is not there yet,
# through scripts/build-qt-windows.sh (which checks the archive). Never fails: without the
# archive the windows are left out as before.
windows_qt_from_archive() {
  [ "${WINDOWS_QT:-}" != skip ] && [ -n "${MODTOOLS_QT_WINDOWS_ARCHIVE:-}" ] || return 0
  windows_qt_present || scripts/build-qt-windows.sh >&2 || true
}
# Why the windows are not built for Windows, when they are not.
windows_qt_skip_reason() {
  if [ "${WINDOWS_QT:-}" = skip ]; then
    echo "WINDOWS_QT=skip"
  else
    echo "Qt for Windows is not in the cache ($windows_qt; scripts/build-qt-windows.sh makes it, or unpacks MODTOOLS_QT_WINDOWS_ARCHIVE)"
  fi
}

# A wine prefix of our own (cmake/wine-emulator.sh uses the same), made once.
export WINEPREFIX="$windows_cache/wine-prefix"
# wine hands Qt's variables to a Windows program only under a WINE prefix.
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
windows_prefix_ready() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows: making the wine prefix $WINEPREFIX"
    DISPLAY='' WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i > /dev/null 2>&1
  fi
}

# configure_windows BUILD_FOLDER with_qt|without_qt: the Release build for Windows.
configure_windows() {
  local build=$1 qt_mode=$2
  local deps
  deps=$(scripts/build-deps-windows.sh | tail -n 1)
  local options=(-DMODTOOLS_GUI=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
  if [ "$qt_mode" = with_qt ]; then
    deps="$deps;$windows_qt"
    options=(-DMODTOOLS_GUI=ON -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    # The programs and tests find the Qt DLLs through wine's PATH.
    export MODTOOLS_WINE_PATH="Z:${windows_qt//\//\\}\\bin"
  fi
  if command -v ccache > /dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  # The Windows Ogg and Vorbis libraries, not the host's.
  export PKG_CONFIG_LIBDIR="${deps//;/\/lib\/pkgconfig:}/lib/pkgconfig"
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$deps" -DMODTOOLS_BENCH=OFF "${options[@]}" > /dev/null
}

# The project's version, and the zip's name (also the folder in it).
windows_version() { sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt; }
windows_package_name() { echo "tavrin-kelbrin-$(windows_version)-windows-x64"; }

windows_jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))
