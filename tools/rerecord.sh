#!/usr/bin/env bash
# Records the replays that `make test` plays back (tests/replays/) afresh with the autoplay: run
# it (`make rerecord`) in the commit of a change that alters play on purpose, and say so there.
#   level3..level7.efr  every level with the first hero on seed 5, each with its boss (the hero
#                       falls in level 6 and takes the continue there)
#   start-lissen.efr    from the program's start through the menus into the first level
#   purchase-heroshop.efr  a person's taps in the hero shop's window (under Xvfb, by xdotool):
#                       the next hero's card, its price (bought), EQUIP
# usage: tools/rerecord.sh GAME
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/eightfold}
out=tests/replays
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rm -f "$out"/*.efr

"$game" --headless --autoplay --levels all --seed 5 --hero kaeln --data-dir "$tmp/levels" >"$tmp/levels.txt"
grep -q "hero revived" "$tmp/levels.txt" || { echo "rerecord: the levels' run no longer holds a continue" >&2; exit 1; }
level=3
for run in "$tmp"/levels/replays/run-*.efr; do
  [ "$level" -le 7 ] || break
  cp "$run" "$out/level$level.efr"
  level=$((level + 1))
done
[ "$level" -eq 8 ] || { echo "rerecord: the levels' run left fewer than five levels" >&2; exit 1; }

"$game" --headless --autoplay --seed 2 --hero lissen --data-dir "$tmp/start" --record "$out/start-lissen.efr" >/dev/null

# A window of its own under a virtual screen; the game saves and writes the replay on SIGTERM,
# which SDL turns into a close.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "rerecord: the shop's replay needs Xvfb and xdotool (apt-get install xvfb xdotool)" >&2; exit 1; }
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --scene heroshop --hero kaeln --seed 3 --pref MoneyAmountt=100000 \
  --pref GemsAmountt=1000 --data-dir "$tmp/shop" --record "$out/purchase-heroshop.efr" >/dev/null 2>&1 &
shop=$!
sleep 3
for at in "939 355" "640 528" "640 528"; do
  DISPLAY=$display xdotool mousemove $at click 1
  sleep 2
done
kill -TERM $shop
wait $shop
grep -q '"Sorvanesold": *1' "$tmp/shop/prefs.json" || { echo "rerecord: the shop's run bought nothing" >&2; exit 1; }

for f in "$out"/*.efr; do
  "$game" --headless --replay "$f" | tail -1
done
