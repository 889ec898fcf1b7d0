#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (windows on the offscreen platform). The
# benchmark programs are built too, so that they keep up with the code, but not run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=build/test
# A compiler cache, where one is installed, is shared by every checkout of the project.
launcher=()
if command -v ccache > /dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMODTOOLS_SANITIZE=ON -DMODTOOLS_BENCH=ON -DMODTOOLS_WERROR=ON "${launcher[@]}" > /dev/null
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600
