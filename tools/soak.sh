#!/usr/bin/env bash
# The soak: the endless bonus level played by the headless autoplay for HOURS game hours (at
# least 10 by default), as fast as the machine goes. Passes when the waves loop in every hour and
# resident memory grows less than 5% after the first hour. Not in CI: it takes minutes.
# usage: tools/soak.sh [GAME_BINARY] [HOURS] [SEED]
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
  /^soak: hour/ {
    h = $3 + 0; sub(":", "", h)
    for (i = 1; i <= NF; i++) {
      if ($i == "loops") loops[h] = $(i + 1) + 0
      if ($i == "resident") rss[h] = $(i + 1) + 0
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
    peak = rss[1]
    for (h = 2; h <= last; h++) if (rss[h] > peak) peak = rss[h]
    growth = rss[1] > 0 ? (peak - rss[1]) * 100 / rss[1] : 0
    printf "soak: %d game hours in %d s (%.0f times real time), %d loops, resident %d kB after hour 1, peak %d kB after it (%+.1f%%)\n",
      last, took, (took > 0 ? last * 3600 / took : 0), loops[last], rss[1], peak, growth
    if (growth >= 5) { print "soak: resident memory grew 5% or more"; bad = 1 }
    exit bad
  }' "$log"
