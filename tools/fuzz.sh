#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzz build for a while each, seeded from the shipped data and
# the game's own saves. Any crash, leak or timeout fails the run; what the fuzzer found is copied
# into tests/fuzz-regressions/<target>/, which the tests replay.
# usage: tools/fuzz.sh BUILD_DIR SECONDS
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-30}
failed=()

# Seeds per target: shipped files for the data loaders, small saves for the stores.
seeds() { awk -v t="$1" '$1 == t { print $2 }' fuzz/seeds.list; }

for harness in "$build"/fuzz/fuzz_*; do
  target=${harness##*/fuzz_}
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  regressions=tests/fuzz-regressions/$target
  dirs=("$corpus" "$(seeds "$target")")
  [ -d "$regressions" ] && dirs+=("$regressions")
  echo "fuzz $target: ${seconds}s"
  # A scene build is slow under the sanitizers, so one input may take a few seconds at most.
  if ! "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "${dirs[@]}" >"$build/fuzz-$target.log" 2>&1; then
    failed+=("$target")
    mkdir -p "$regressions"
    for f in "$artifacts"/*; do
      [ -f "$f" ] && cp "$f" "$regressions/" && echo "  found: $regressions/${f##*/}"
    done
    grep -E "ERROR|SUMMARY|broken promise" "$build/fuzz-$target.log" | head -5
  fi
  grep -E "^stat::number_of_executed_units" "$build/fuzz-$target.log" | sed 's/^/  /'
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz failed: ${failed[*]} (logs in $build/fuzz-*.log)"
  exit 1
fi
echo "fuzz: every target ran clean"
