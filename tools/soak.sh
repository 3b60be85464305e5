#!/usr/bin/env bash
# The soak: the endless bonus level played by the headless autoplay for HOURS game hours (at
# least 10 by default), as fast as the machine goes. Its player also walks to the drops in the
# lull at the end of a wave, as a person would, so that coins do not pile up for hours. Passes
# when the waves loop in every hour and the resident memory at the quietest loop start of each
# hour (every enemy of the list beaten, the heap's free top handed back) grows less than 5% after
# the first hour. The peak is printed too: it follows the biggest crowd so far, and the last wave
# grows by one enemy every loop. Not in CI: it takes many minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/eightfold}
hours=${2:-10}
seed=${3:-1}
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
    peak = mostFrom(1)
    growth = percentOver(peak, rss[1])
    # For the record only: the same against hour 2, once the warm-up of the first hour is over.
    fromTwo = percentOver(mostFrom(2), rss[2])
    printf "soak: %d game hours in %d s (%.0f times real time), %d loops, resident at a loop start %d kB in hour 1, at most %d kB after it (%+.1f%%; %+.1f%% over hour 2); peak %d kB in hour 1, %d kB at the end\n",
      last, took, (took > 0 ? last * 3600 / took : 0), loops[last], rss[1], peak, growth, fromTwo, peakrss[1], peakrss[last]
    if (rss[1] <= 0) { print "soak: no loop ended in hour 1"; bad = 1 }
    if (growth >= 5) { print "soak: resident memory at a loop start grew 5% or more"; bad = 1 }
    exit bad
  }' "$log"
