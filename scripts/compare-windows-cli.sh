#!/usr/bin/env bash
# Runs the Windows command-line tools under wine beside the Linux ones on generated sounds and
# models in a folder with Cyrillic letters in its name, and checks that
#  - `show --json` prints byte for byte what it prints on Linux, also for `*.ogg` given to the
#    Windows tool unexpanded (it expands it, as the command prompt leaves that to programs),
#  - `export` to standard output writes the table's own bytes (CR LF once per row), as
#    `--output` does,
#  - tavrin-cli's `-r`, `export` and `missing-textures` show paths with '\' alone,
#  - `set` (and kelbrin-cli's `set --backup`) on a Cyrillic path works and leaves no temporary
#    file, read back by the Linux tool,
#  - a temporary file left by an earlier crash does not block a save.
# Usage: scripts/compare-windows-cli.sh WINDOWS_BIN [LINUX_BUILD]   (LINUX_BUILD: build/test,
# configured here as scripts/test.sh does when it is not there yet; only the two tools and the
# sample generators are built in it). tavrin-cli is compared only where its Windows build
# (which needs Qt) is there; the Qt DLLs are found in the cache as the tests find them.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
unset PKG_CONFIG_LIBDIR  # the Windows libraries' (test-windows.sh), not for the Linux build
windows_bin=$(cd "$1" && pwd)
linux_build=${2:-build/test}
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  echo "compare-windows-cli: configuring the Linux build in $linux_build (as scripts/test.sh does)"
  launcher=()
  if command -v ccache > /dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  (cmake -S . -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMODTOOLS_SANITIZE=ON \
    -DMODTOOLS_BENCH=ON -DMODTOOLS_WERROR=ON "${launcher[@]}" > /dev/null)
fi
# The Windows tools need Qt's DLLs (tavrin-cli) and the compiler's: wine's PATH.
source scripts/windows-env.sh
if windows_qt_present; then
  export MODTOOLS_WINE_PATH="Z:${windows_qt//\//\\}\\bin"
fi
linux_targets=(kelbrin-cli kelbrin_sample_sounds)
with_tavrin=no
if [ -f "$windows_bin/tavrin-cli.exe" ]; then
  with_tavrin=yes
  linux_targets+=(tavrin-cli tavrin_sample_models)
fi
cmake --build "$linux_build" -j 2 --target "${linux_targets[@]}" > /dev/null
linux_bin=$(cd "$linux_build/bin" && pwd)
export ASAN_OPTIONS=detect_leaks=0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work="$scratch/Проверка"
mkdir -p "$work"
failures=0
check() {  # check DESCRIPTION COMMAND...: runs the command, reports and counts a failure
  local what=$1
  shift
  if "$@"; then echo "  ok: $what"; else echo "  FAILED: $what"; failures=$((failures + 1)); fi
}
wine_run() { "$top/cmake/wine-emulator.sh" "$@" 2> "$scratch/wine-stderr"; }
same_output() {  # same_output LINUX_PROGRAM WINDOWS_PROGRAM ARGS...
  local linux=$1 windows=$2
  shift 2
  "$linux" "$@" > "$scratch/linux.out" || true
  wine_run "$windows" "$@" > "$scratch/windows.out" || true
  [ -s "$scratch/linux.out" ] && cmp -s "$scratch/linux.out" "$scratch/windows.out" \
    || { diff "$scratch/linux.out" "$scratch/windows.out" | head -n 20; return 1; }
}
temporaries() { find "$work" -name '*.tmp' -o -name '*.tmp~' | sort; }
no_leftovers() { [ -z "$(temporaries)" ]; }

echo "compare-windows-cli: kelbrin-cli"
"$linux_bin/kelbrin_sample_sounds" "$work/звуки"
cd "$work/звуки"
shot="Выстрел.ogg"
check "show --json prints what the Linux tool prints" \
  same_output "$linux_bin/kelbrin-cli" "$windows_bin/kelbrin-cli.exe" show --json "$shot" steps.ogg wind.ogg
# The Windows tool gets '*.ogg' itself (wine passes it on unexpanded) and lists the names in
# the order Windows sorts them, letter case aside: Latin before Cyrillic.
check "show --json '*.ogg' expands the wildcard itself" \
  bash -c "'$linux_bin/kelbrin-cli' show --json steps.ogg wind.ogg '$shot' > '$scratch/linux.out' &&
           '$top/cmake/wine-emulator.sh' '$windows_bin/kelbrin-cli.exe' show --json '*.ogg' > '$scratch/windows.out' 2> /dev/null &&
           cmp '$scratch/linux.out' '$scratch/windows.out'"
wine_run "$windows_bin/kelbrin-cli.exe" export "$shot" steps.ogg > "$scratch/stdout.csv" || true
# Written in the current folder, as the table's paths are from its own folder.
wine_run "$windows_bin/kelbrin-cli.exe" export "$shot" steps.ogg --output output.csv || true
mv output.csv "$scratch/output.csv" 2> /dev/null || true
check "export to standard output writes the bytes --output writes (CR LF once per row)" \
  bash -c "grep -q \$'\\r\$' '$scratch/output.csv' && cmp '$scratch/stdout.csv' '$scratch/output.csv'"
cp "$shot" "$scratch/original.ogg"
check "set --backup on a Cyrillic name" wine_run "$windows_bin/kelbrin-cli.exe" set "$shot" --volume 0.5 --backup
check "the change reads back on Linux" \
  bash -c "'$linux_bin/kelbrin-cli' show --json '$shot' | grep -q '\"base_value\":0.5'"
check "the backup holds the original bytes" cmp -s "$scratch/original.ogg" "$shot.bak"
check "no temporary file is left" no_leftovers
# Leftovers of a crash: one under the name an earlier version used, one under the current pattern.
echo stale > "$shot.tmp~"
echo stale > "$shot.0000000000000000.tmp"
stale=$(temporaries)
check "a stale temporary file does not block a save" \
  wine_run "$windows_bin/kelbrin-cli.exe" set "$shot" --volume 0.25
check "the save after it went through" \
  bash -c "'$linux_bin/kelbrin-cli' show --json '$shot' | grep -q '\"base_value\":0.25'"
check "only the stale files are there, untouched" \
  bash -c "[ '$stale' = \"\$(find '$work' -name '*.tmp' -o -name '*.tmp~' | sort)\" ] && grep -qx stale '$shot.tmp~'"
rm -f "$shot.tmp~" "$shot.0000000000000000.tmp"

if [ "$with_tavrin" = yes ]; then
  echo "compare-windows-cli: tavrin-cli"
  "$linux_bin/tavrin_sample_models" "$work/модели"
  cd "$work/модели/dump/meshes"
  check "show --json prints what the Linux tool prints" \
    same_output "$linux_bin/tavrin-cli" "$windows_bin/tavrin-cli.exe" show --json actors/bandit.ogf actors/stalker.ogf weapons/ak74.ogf
  cp actors/bandit.ogf "Бандит.ogf"
  check "set on a Cyrillic name with a Cyrillic value" \
    wine_run "$windows_bin/tavrin-cli.exe" set "Бандит.ogf" --build-name "Сталкер" --texture "0=act\\act_new"
  check "the change reads back on Linux" \
    bash -c "'$linux_bin/tavrin-cli' show --json 'Бандит.ogf' | grep -q Сталкер"
  check "no temporary file is left" no_leftovers
  # A folder given with '\' gives paths with '\' alone, never "...\actors/bandit.ogf".
  windows_meshes="Z:$(printf '%s' "$PWD" | tr / '\\')"
  wine_run "$windows_bin/tavrin-cli.exe" export -r "$windows_meshes" > "$scratch/models.csv" || true
  check "export -r shows the models' paths with one separator" \
    bash -c "grep -q 'actors.bandit.ogf' '$scratch/models.csv' && ! cut -d, -f1 '$scratch/models.csv' | grep -q /"
  mkdir -p ../textures  # none of the models' textures is there
  wine_run "$windows_bin/tavrin-cli.exe" missing-textures "${windows_meshes%\\meshes}" > "$scratch/missing.txt" || true
  check "missing-textures shows the models' paths with one separator" \
    bash -c "grep -q 'bandit.ogf' '$scratch/missing.txt' && ! grep -q / '$scratch/missing.txt'"
  # The folder as Windows writes it and with forward slashes: one proposed textures folder, so
  # one list (the window takes its folder the same way).
  backslashed="Z:$(printf '%s' "$PWD" | tr / '\\')"
  wine_run "$windows_bin/tavrin-cli.exe" dump "$backslashed" --output "$scratch/list-backslashes.txt" || true
  wine_run "$windows_bin/tavrin-cli.exe" dump "Z:$PWD" --output "$scratch/list-slashes.txt" || true
  check "dump proposes one textures folder whichever separators the folder is given with" \
    bash -c "grep -q 'textures' '$scratch/list-slashes.txt' && cmp -s '$scratch/list-backslashes.txt' '$scratch/list-slashes.txt'"
else
  echo "compare-windows-cli: tavrin-cli.exe not built (it needs Qt for Windows): skipped"
fi

[ "$failures" -eq 0 ] && echo "compare-windows-cli: all checks passed" || echo "compare-windows-cli: $failures checks failed"
[ "$failures" -eq 0 ]
