#!/usr/bin/env bash
# Runs every libFuzzer harness of a fuzz build for a while each, seeded from the shipped data and
# the game's own saves. Any crash, leak or timeout fails the run; what the fuzzer found is copied
# into tests/fuzz-regressions/<target>/, which the tests replay. A harness is one process on one
# core, so JOBS of them run at once (default: the cores there are), each still for its SECONDS.
# usage: tools/fuzz.sh BUILD_DIR SECONDS [JOBS]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-30}
jobs=${3:-$(nproc)}

# Seeds per target: shipped files for the data loaders, small saves for the stores.
seeds() { awk -v t="$1" '$1 == t { print $2 }' fuzz/seeds.list; }

# One harness; what it says goes to $build/fuzz-<target>.out, printed in order at the end.
run() {
  local harness=$1 target=${1##*/fuzz_}
  local corpus=$build/corpus/$target artifacts=$build/artifacts/$target out=$build/fuzz-$target.out
  local log=$build/fuzz-$target.log regressions=tests/fuzz-regressions/$target
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  local dirs=("$corpus" "$(seeds "$target")")
  [ -d "$regressions" ] && dirs+=("$regressions")
  echo "fuzz $target: ${seconds}s" >"$out"
  # A scene build is slow under the sanitizers, so one input may take a few seconds at most.
  if ! "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "${dirs[@]}" >"$log" 2>&1; then
    echo "failed" >"$build/fuzz-$target.failed"
    mkdir -p "$regressions"
    for f in "$artifacts"/*; do
      [ -f "$f" ] && cp "$f" "$regressions/" && echo "  found: $regressions/${f##*/}" >>"$out"
    done
    grep -E "ERROR|SUMMARY|broken promise" "$log" | head -5 >>"$out"
  fi
  grep -E "^stat::number_of_executed_units" "$log" | sed 's/^/  /' >>"$out"
}

harnesses=("$build"/fuzz/fuzz_*)
[ -x "${harnesses[0]}" ] || { echo "no fuzz harnesses in $build/fuzz/"; exit 1; }
rm -f "$build"/fuzz-*.failed
running=0
for harness in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run "$harness" &
  running=$((running + 1))
done
wait

failed=()
for harness in "${harnesses[@]}"; do
  target=${harness##*/fuzz_}
  cat "$build/fuzz-$target.out"
  [ -f "$build/fuzz-$target.failed" ] && failed+=("$target")
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz failed: ${failed[*]} (logs in $build/fuzz-*.log)"
  exit 1
fi
echo "fuzz: every target ran clean"
