#!/usr/bin/env bash
# The headless program's speed: how many times faster than real time the autoplay plays, and
# the time from start to the first frame. Run it on one core, e.g.
#   taskset -c 3 bench/headless_bench.sh build-release/eightfold
# Prints each figure and its ratio to the goal (a ratio of at least 1 meets it).
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Nanoseconds, read by the shell itself: a `date` process per reading would add its own start
# (about 2 ms on a small virtual machine) to every figure.
now() { local t=${EPOCHREALTIME/[.,]/}; echo "${t}000"; }

# Autoplay: every level from seed 1, best of three. Game time is the last event line's time
# (the run ends on it); wall time is the whole process.
best_wall="" game=""
for i in 1 2 3; do
  rm -rf "$work/data"
  t0=$(now)
  "$bin" --headless --autoplay --levels all --seed 1 --data-dir "$work/data" >"$work/out" 2>/dev/null || true
  t1=$(now)
  t=$((t1 - t0))
  if [ -z "$best_wall" ] || [ "$t" -lt "$best_wall" ]; then best_wall=$t; fi
  game=$(sed -n 's/^autoplay: \([0-9.]*\) s: .*/\1/p' "$work/out" | tail -1)
done
awk -v g="$game" -v w="$best_wall" 'BEGIN {
  x = g / (w / 1e9)
  printf "autoplay, all levels, seed 1: %.1f s game time in %.3f s wall: %.0f times real time\n", g, w / 1e9, x
  printf "ratio, autoplay speed over the goal of 3000 times real time: %.2f\n", x / 3000
}'

# Start to the first frame: a headless run of one frame of the opening scene, best of 30 wall
# times (process start, libraries, registration, scene load, one frame, exit).
best_start=""
for i in $(seq 30); do
  rm -rf "$work/data"
  t0=$(now)
  "$bin" --headless --frames 1 --data-dir "$work/data" >/dev/null 2>&1
  t1=$(now)
  t=$((t1 - t0))
  if [ -z "$best_start" ] || [ "$t" -lt "$best_start" ]; then best_start=$t; fi
done
awk -v s="$best_start" 'BEGIN {
  printf "start to first frame, headless: %.2f ms\n", s / 1e6
  printf "ratio, goal of 4 ms over start to first frame: %.2f\n", 4e6 / s
}'
printf "shared libraries loaded headless: %s\n" "$(ldd "$bin" | wc -l)"
