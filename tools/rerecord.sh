#!/usr/bin/env bash
# Records the replays that `make test` plays back (tests/replays/) afresh with the autoplay: run
# it (`make rerecord`) in the commit of a change that alters play on purpose, and say so there.
#   level3..level7.efr  every level with the first hero on seed 1, each with its boss (the hero
#                       falls in level 7 and takes the continue there)
#   start-lissen.efr    from the program's start through the menus into the first level
# usage: tools/rerecord.sh GAME
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/eightfold}
out=tests/replays
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rm -f "$out"/*.efr

"$game" --headless --autoplay --levels all --seed 1 --hero kaeln --data-dir "$tmp/levels" >"$tmp/levels.txt"
grep -q "hero revived" "$tmp/levels.txt" || { echo "rerecord: the levels' run no longer holds a continue" >&2; exit 1; }
level=3
for run in "$tmp"/levels/replays/run-*.efr; do
  [ "$level" -le 7 ] || break
  cp "$run" "$out/level$level.efr"
  level=$((level + 1))
done
[ "$level" -eq 8 ] || { echo "rerecord: the levels' run left fewer than five levels" >&2; exit 1; }

"$game" --headless --autoplay --seed 2 --hero lissen --data-dir "$tmp/start" --record "$out/start-lissen.efr" >/dev/null

for f in "$out"/*.efr; do
  "$game" --headless --replay "$f" | tail -1
done
