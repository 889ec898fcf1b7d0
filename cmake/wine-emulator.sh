#!/bin/sh
# Runs a Windows program built with the MinGW-w64 toolchain under wine (CMake's cross-compiling
# emulator: test discovery and CTest). Uses a wine prefix of the project's own and finds the
# compiler's runtime DLLs, and any folders listed in MODTOOLS_WINE_PATH (';' separated Windows
# paths, e.g. Qt's bin folder), through wine's PATH.
cache="${XDG_CACHE_HOME:-$HOME/.cache}/modtools"
export WINEPREFIX="${WINEPREFIX:-$cache/wine-prefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-libgcc-file-name)")
# wine shows the host's root as drive Z:.
to_windows() { printf 'Z:%s' "$1" | tr / '\\'; }
WINEPATH="$(to_windows "$gcc_runtime");$(to_windows /usr/x86_64-w64-mingw32/lib)"
[ -n "${MODTOOLS_WINE_PATH:-}" ] && WINEPATH="$MODTOOLS_WINE_PATH;$WINEPATH"
export WINEPATH
exec wine "$@"
