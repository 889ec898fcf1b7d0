#!/usr/bin/env bash
# Builds and starts one of the tools: scripts/run.sh tavrin|kelbrin [argument]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/quiet.sh"

program="${1:-tavrin}"
case "$program" in
  tavrin|kelbrin) shift || true ;;
  *) echo "usage: scripts/run.sh tavrin|kelbrin [argument]" >&2; exit 2 ;;
esac

"$root/scripts/setup.sh"
build="$root/build/release"
quietly cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMODTOOLS_TESTS=OFF -DMODTOOLS_BENCH=OFF
quietly cmake --build "$build" -j "$(nproc)" --target "$program"
exec "$build/bin/$program" "$@"
