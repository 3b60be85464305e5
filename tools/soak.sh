#!/usr/bin/env bash
# The soak: the endless bonus level played by the headless autoplay for HOURS game hours (at
# least 10 by default), as fast as the machine goes. Its player also walks to the drops in the
# lull at the end of a wave, as a person would, so that coins do not pile up for hours. Passes
# when the waves loop in every hour and, after the first hour, the resident memory at the
# quietest loop start of an hour (every enemy of the list beaten, the heaps' free pages handed
# back) grows less than 5% over hour 2's. The first hour warms up: the last wave grows by one
# enemy every loop, so its crowds are the smallest, and the tables sized by the biggest crowd so
# far are still filling. Its figure and the growth from it are printed too, as is the peak.
# Not in CI: it takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/eightfold}
hours=${2:-10}
seed=${3:-1}
if ! [ "$hours" -ge 2 ] 2>/dev/null; then
  echo "soak: HOURS must be a whole number of at least 2, not '$hours'"
  exit 2
fi
data=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$data" "$log"' EXIT
# A little past the last hour, so that its line is written.
seconds=$((hours * 3600 + 10))
start=$(date +%s)
"$game" --headless --autoplay --soak --scene levelbonus --seed "$seed" --data-dir "$data" \
  --max-game-seconds "$seconds" >"$log" 2>&1 || { tail -20 "$log"; echo "soak: the game failed"; exit 1; }
took=$(($(date +%s) - start))
grep '^soak:' "$log"
awk -v hours="$hours" -v took="$took" '
  # The most loop-start memory of hour "from" and the hours after it.
  function mostFrom(from,   h, most) {
    most = rss[from]
    for (h = from + 1; h <= last; h++) if (rss[h] > most) most = rss[h]
    return most
  }
  function percentOver(value, base) { return base > 0 ? (value - base) * 100 / base : 0 }
  /^soak: hour/ {
    h = $3 + 0; sub(":", "", h)
    for (i = 1; i <= NF; i++) {
      if ($i == "loops") loops[h] = $(i + 1) + 0
      if ($i == "resident") rss[h] = $(i + 1) + 0
      if ($i == "peak") peakrss[h] = $(i + 1) + 0
    }
    last = h
  }
  END {
    bad = 0
    if (last < hours) { print "soak: only " last " of " hours " hours"; exit 1 }
    for (h = 1; h <= last; h++) {
      before = h == 1 ? 0 : loops[h - 1]
      if (loops[h] <= before) { print "soak: the waves did not loop in hour " h; bad = 1 }
    }
    most = mostFrom(2)
    growth = percentOver(most, rss[2])
    # For the record: the same from the warm-up hour.
    fromOne = percentOver(mostFrom(1), rss[1])
    printf "soak: %d game hours in %d s (%.0f times real time), %d loops, ",
      last, took, (took > 0 ? last * 3600 / took : 0), loops[last]
    printf "resident at a loop start %d kB in hour 2, at most %d kB after the first hour ", rss[2], most
    printf "(%+.1f%%; %d kB in hour 1, %+.1f%% from it); ", growth, rss[1], fromOne
    printf "peak %d kB in hour 1, %d kB at the end\n", peakrss[1], peakrss[last]
    if (rss[2] <= 0) { print "soak: no loop ended in hour 2"; bad = 1 }
    if (growth >= 5) {
      print "soak: resident memory at a loop start grew 5% or more after the first hour"
      bad = 1
    }
    exit bad
  }' "$log"
