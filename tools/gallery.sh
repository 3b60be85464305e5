#!/usr/bin/env bash
# The gallery: a screenshot of every scene at the three screen shapes the game must look right
# at (16:9, 20:9 phones, 4:3 tablets) into OUT/SHAPE/SCENE.png, for looking at, and the pause
# panel of the PAUSED levels (OUT/SHAPE/LEVEL-paused.png): the picture loses its focus a couple
# of seconds in, as a window does, and the level pauses. Each shot starts
# from its own fresh data folder with a fixed seed, so it shows a first launch and is the same
# every time. Up to JOBS shots run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/eightfold}
out=${2:-build/gallery}
jobs=${3:-$(nproc)}
# Levels a couple of seconds in, when the hero has landed and the first enemies are about;
# menus after their typewriter texts (20 letters a second and pauses) have finished.
levelFrames=150
menuFrames=900
# Frames after losing the focus, for the pause panel to come in.
pauseFrames=60
paused="level3"
shapes="16x9:1280x720 20x9:1600x720 4x3:960x720"

scenes=$(grep -o '"[^"]*"' assets/scenes/scenes.json | tr -d '"' | grep -vx scenes)
[ -n "$scenes" ] || { echo "gallery: no scenes in assets/scenes/scenes.json"; exit 1; }
rm -rf "$out"
for shape in $shapes; do mkdir -p "$out/${shape%%:*}"; done

# One shot: SHAPE:SIZE NAME, a scene or LEVEL-paused. Its log is shown only when it fails.
shot() {
  local shape=${1%%:*} size=${1#*:} name=$2 scene=${2%-paused} frames=$menuFrames unfocus=()
  case $scene in level*) frames=$levelFrames ;; esac
  if [ "$name" != "$scene" ]; then
    unfocus=(--unfocus-at "$frames")
    frames=$((frames + pauseFrames))
  fi
  local data log
  data=$(mktemp -d)
  log=$(mktemp)
  if ! "$game" --screenshot "$out/$shape/$name.png" --screenshot-size "$size" --scene "$scene" \
      --frames "$frames" "${unfocus[@]}" --seed 1 --data-dir "$data" >"$log" 2>&1; then
    tail -20 "$log"
    echo "gallery: the shot of $name at $shape failed"
    rm -rf "$data" "$log"
    return 1
  fi
  rm -rf "$data" "$log"
}
export -f shot
export game out levelFrames menuFrames pauseFrames

for shape in $shapes; do
  for scene in $scenes; do echo "$shape $scene"; done
  for level in $paused; do echo "$shape $level-paused"; done
done | xargs -P "$jobs" -n 2 bash -c 'shot "$0" "$1"' || { echo "gallery: failed"; exit 1; }
find "$out" -name '*.png' | sort
echo "gallery: $(find "$out" -name '*.png' | wc -l) shots in $out"
