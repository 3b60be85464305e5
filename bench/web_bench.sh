#!/usr/bin/env bash
# The browser build against the native one: the cost of a frame of the first level for the
# program built for node (the same wasm code the page runs) and for the native release build,
# same seed and frames, as a ratio; what a player's browser downloads, each file raw and as
# served (its gzip copy); then the page itself in headless Chromium (tools/web/bench.mjs): the
# packed data by kind, frames a second fighting at three screen shapes with the CPU at full
# speed and slowed 4 times, the first frame over a 10 Mbit/s line, the wasm heap.
#   bench/web_bench.sh NATIVE_BINARY WEB_BUILD_DIR [FRAMES]
set -euo pipefail
native="$1" web="$2" frames="${3:-40000}"
node_run=(node --no-experimental-fetch "$web/eightfold-node.js")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Best of five wall times of a headless run, in nanoseconds.
best() {
  local n="$1" best=""
  shift
  for i in 1 2 3 4 5; do
    rm -rf "$work/data"
    local t0 t1
    t0=$(date +%s%N)
    "$@" --headless --scene level3 --frames "$n" --seed 1 --data-dir "$work/data" >/dev/null 2>&1
    t1=$(date +%s%N)
    local t=$((t1 - t0))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}

# A frame's cost: a long run less one a quarter as long, per extra frame. The shorter run is
# not a few frames only: it takes out start-up and scene load, and node's compiling the wasm
# to optimised code while the first frames run.
per_frame() {
  local long short quarter=$((frames / 4))
  long=$(best "$frames" "$@")
  short=$(best "$quarter" "$@")
  echo $(( (long - short) / (frames - quarter) ))
}

n=$(per_frame "$native")
w=$(per_frame "${node_run[@]}")
echo "level3, seed 1, frames $((frames / 4))..$frames:"
echo "level frame, native release: $((n / 1000)).$(( (n % 1000) / 100 )) us"
echo "level frame, wasm under node: $((w / 1000)).$(( (w % 1000) / 100 )) us"
awk -v n="$n" -v w="$w" 'BEGIN { printf "node / native frame cost: %.2f\n", w / n }'

total=0 raw=0
for f in index.html sw.js manifest.webmanifest icon.png eightfold.js eightfold.wasm eightfold.data; do
  size=$(stat -c %s "$web/$f")
  gz=$size
  [ -f "$web/$f.gz" ] && gz=$(stat -c %s "$web/$f.gz")
  printf '%-20s %9d bytes, %9d as served\n' "$f" "$size" "$gz"
  raw=$((raw + size)) total=$((total + gz))
done
awk -v r="$raw" -v t="$total" 'BEGIN { printf "page download: %.2f MiB, %.2f MiB as served\n", r / 1048576, t / 1048576 }'

node "$(dirname "$0")/../tools/web/bench.mjs" "$web"
