#!/usr/bin/env bash
# Builds the benchmark programs (Release, build/bench) and runs each one that exists,
# printing its figures. Not part of the tests or the CI: the figures depend on the machine
# and on what else it is doing, so the load average is printed beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMODTOOLS_TESTS=OFF \
  -DMODTOOLS_BENCH=ON > /dev/null

# A benchmark whose parts are not configured (no window library, no command-line tools)
# has no target and is left out.
available=$(cmake --build "$build" --target help)
targets=()
for name in bench_texture_dump bench_cli bench_csv bench_render bench_render_tree; do
  if grep -q "^${name}: " <<< "$available"; then
    targets+=("$name")
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no benchmark program is configured" >&2
  exit 1
fi
cmake --build "$build" --target "${targets[@]}" -j "$(nproc)"

status=0
for name in "${targets[@]}"; do
  echo
  echo "== $name (load average $(cut -d ' ' -f 1-3 /proc/loadavg), $(nproc) cores)"
  arguments=()
  # The texture dump is also measured through the command-line tool where it is built.
  if [ "$name" = bench_texture_dump ] && [ -x "$build/bin/tavrin-cli" ]; then
    arguments=(--cli "$build/bin/tavrin-cli")
  fi
  "$build/bin/$name" "${arguments[@]}" || status=$?
done
exit "$status"
