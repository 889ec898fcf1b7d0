#!/usr/bin/env bash
# Builds the project for 64-bit Windows with the MinGW-w64 cross compiler and runs its tests
# under wine through CTest, then compares the Windows command-line tools with the Linux ones
# (scripts/compare-windows-cli.sh, on the Linux build of scripts/test.sh).
# Without Qt for Windows in the cache (scripts/build-qt-windows.sh) the Qt-free part is built
# and run: platform, both cores, the command-line support and kelbrin-cli. With it, the
# windows, their tests and tavrin-cli as well; MODTOOLS_QT_WINDOWS_ARCHIVE fills the cache from
# an archive first (scripts/build-qt-windows.sh). WINDOWS_QT=skip leaves a cached Qt out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-windows.sh
source scripts/windows-env.sh
windows_qt_from_archive

if windows_qt_used; then
  build=build/windows-qt
  qt_mode=with_qt
  echo "test-windows: with Qt for Windows from $windows_qt"
else
  build=build/windows
  qt_mode=without_qt
  echo "test-windows: SKIPPED the windows, their tests and tavrin-cli: $(windows_qt_skip_reason)"
fi
windows_prefix_ready
configure_windows "$build" "$qt_mode"
DISPLAY='' cmake --build "$build" -j "$windows_jobs"
(cd "$build" && DISPLAY='' ctest --output-on-failure -j "$windows_jobs" --timeout 600)

# The tests that need a console, again on a pseudo-terminal, where wine gives a program one
# (CTest's runs have none, and there they skip): what a console shows and its code pages.
# The console draws on the terminal, so the verdict is read from the report.
report="$build/console-tests.xml"
for console_test in "cli_support_tests RunCommandLineOnAConsole.*" \
    "kelbrin_cli_windows_tests KelbrinCliWindowsConsole.TheConsole*"; do
  read -r program filter <<< "$console_test"
  rm -f "$report"
  DISPLAY='' script -qec "cmake/wine-emulator.sh $build/bin/$program.exe --gtest_filter='$filter' \
    --gtest_output=xml:$report" /dev/null > /dev/null 2>&1 < /dev/null || true
  if [ ! -f "$report" ] || grep -q '<failure\|<skipped\|result="skipped"' "$report" \
      || ! grep -q '<testcase' "$report"; then
    [ -f "$report" ] && cat "$report"
    echo "test-windows: FAILED on a console: $console_test"
    exit 1
  fi
  echo "test-windows: passed on a console: $console_test"
done

DISPLAY='' scripts/compare-windows-cli.sh "$build/bin" build/test
