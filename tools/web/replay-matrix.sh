#!/usr/bin/env bash
# Every shipped level with every hero on two seeds, recorded by the native autoplay and played
# back natively and under node: the two builds must reach the recorded digests alike. Prints a
# line per run that does not match and the counts; fails unless every replay matches in both.
#   tools/web/replay-matrix.sh NATIVE_BINARY NODE_SCRIPT [JOBS] [SEEDS...]
set -euo pipefail
native="$1" script="$2" jobs="${3:-2}"
shift $(($# < 3 ? $# : 3))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2)
heroes=(kaeln qorviku grothan lissen miravel corvan duvarn sundral)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export native script work

# One autoplay through every level per hero and seed; each level run leaves its replay in the
# data folder.
record() {
  "$native" --headless --autoplay --levels all --hero "$1" --seed "$2" --data-dir "$work/$1-$2" \
    >"$work/$1-$2.txt" 2>&1 || echo "recording $1 seed $2 failed (exit $?)" >&2
}
# The verdict of one replay in one build: the last line the player prints.
play() {
  local f="$1" out
  out="$("$native" --headless --replay "$f" 2>/dev/null | tail -1 || true)"
  echo "$out" >"$f.native"
  out="$(node --no-experimental-fetch "$script" --headless --replay "$f" 2>/dev/null | tail -1 || true)"
  echo "$out" >"$f.node"
}
export -f record play

for h in "${heroes[@]}"; do for s in "${seeds[@]}"; do echo "$h $s"; done; done |
  xargs -P "$jobs" -L 1 bash -c 'record "$0" "$1"'
find "$work" -name 'run-*.efr' | sort | xargs -r -P "$jobs" -n 1 bash -c 'play "$0"'

total=0 native_ok=0 node_ok=0
for f in $(find "$work" -name 'run-*.efr' | sort); do
  total=$((total + 1))
  run="${f#"$work"/}"
  a="$(cat "$f.native")" b="$(cat "$f.node")"
  case "$a" in *": matches ("*) native_ok=$((native_ok + 1)) ;; *) echo "native $run: $a" ;; esac
  case "$b" in *": matches ("*) node_ok=$((node_ok + 1)) ;; *) echo "node   $run: $b" ;; esac
done
expected=$((${#heroes[@]} * ${#seeds[@]} * 5))
echo "replays: $total recorded (of $expected runs), $native_ok match natively, $node_ok match under node"
# A hero that falls short of the last level records fewer runs: that is balance, not replays, so
# it is said but fails nothing; every run recorded must match in both builds.
[ "$total" -eq "$expected" ] || echo "replays: fewer runs than levels: a hero stopped at a level it did not pass"
[ "$total" -gt 0 ] && [ "$native_ok" -eq "$total" ] && [ "$node_ok" -eq "$total" ]
