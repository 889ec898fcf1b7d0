#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on),
# writes their seed files with the project's fixture builders and runs each target for
# FUZZ_SECONDS seconds (default 60). Fails on any crash, leak, timeout or sanitizer report.
# Prints the executions each target made. The growing corpora stay in build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

seconds="${FUZZ_SECONDS:-60}"
build=build/fuzz
targets=(fuzz_model_load fuzz_model_check fuzz_model_scene fuzz_dds_decode fuzz_sound_load fuzz_sound_write
  fuzz_sound_format fuzz_sound_decode fuzz_csv_import)
declare -A seed_folder=([fuzz_model_load]=model [fuzz_model_check]=model [fuzz_model_scene]=geometry
  [fuzz_dds_decode]=dds [fuzz_sound_load]=sound [fuzz_sound_write]=sound [fuzz_sound_format]=sound
  [fuzz_sound_decode]=sound
  [fuzz_csv_import]=table)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMODTOOLS_FUZZ=ON -DMODTOOLS_GUI=OFF -DMODTOOLS_TESTS=OFF -DMODTOOLS_BENCH=OFF \
  -DMODTOOLS_SANITIZE=OFF > /dev/null
cmake --build "$build" --target "${targets[@]}" fuzz_seeds -j "${FUZZ_JOBS:-2}"

seeds="$build/seeds"
rm -rf "$seeds"
"$build/bin/fuzz_seeds" "$seeds"

failed=()
report=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  log="$build/$target.log"
  mkdir -p "$corpus" "$artifacts"
  echo "fuzz: $target for ${seconds}s"
  set +e
  "$build/bin/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds/${seed_folder[$target]}" \
    > "$log" 2>&1
  rc=$?
  set -e
  executions=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
  if [ "$rc" -ne 0 ] || grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|SUMMARY: ' "$log"; then
    failed+=("$target")
    echo "fuzz: $target FAILED (exit $rc); last lines of $log:"
    tail -n 40 "$log"
    report+=("$target: FAILED after ${executions:-?} executions (artifacts in $artifacts)")
  else
    report+=("$target: ${executions:-?} executions in ${seconds}s, no failure")
  fi
done

echo "fuzz summary:"
printf '  %s\n' "${report[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  exit 1
fi
