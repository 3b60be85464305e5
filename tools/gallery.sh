#!/usr/bin/env bash
# The gallery: a screenshot of every scene in every panel state at the three screen shapes the
# game must look right at (16:9, 20:9 phones, 4:3 tablets) into OUT/SHAPE/, for looking at.
# The panel states are the layout check's (scenecheck --panel-states): the scene as loaded
# (SCENE.png), and each panel its buttons open or the game opens itself, reached by the same
# steps through the game's --open (SCENE--STEP--STEP.png, a step's path with dots for slashes),
# for a new player and for one some way in (SCENE@returning..., the game's --pref with the
# saved progress of tools/layoutcheck/returning.prefs).
# The PAUSED levels are also shot as they pause when the picture loses its focus a couple of
# seconds in, as a window does (LEVEL-paused.png). Each shot starts from its own fresh data
# folder with a fixed seed, so it shows a first launch and is the same every time. Up to JOBS
# shots run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/eightfold}
out=${2:-build/gallery}
jobs=${3:-$(nproc)}
checker=$(dirname "$game")/tools/scenecheck
# Levels a couple of seconds in, when the hero has landed and the first enemies are about;
# menus after their typewriter texts (20 letters a second and pauses) have finished.
levelFrames=150
menuFrames=900
# Frames after losing the focus, for the pause panel to come in; between --open steps (the
# game's LaunchOptions::kOpenSpacing) and after the last, for its panel to come in.
pauseFrames=60
stepFrames=30
paused="level3"
shapes="16x9:1280x720 20x9:1600x720 4x3:960x720"

# The scenes of the list (the game loads no other by name), each in its states.
scenes=$(grep -o '"[^"]*"' assets/scenes/scenes.json | tr -d '"' | grep -vx scenes)
[ -n "$scenes" ] || { echo "gallery: no scenes in assets/scenes/scenes.json"; exit 1; }
# shellcheck disable=SC2086
states=$("$checker" --panel-states assets --progress tools/layoutcheck/returning.prefs $scenes)
[ -n "$states" ] || { echo "gallery: no panel states from $checker"; exit 1; }
rm -rf "$out"
for shape in $shapes; do mkdir -p "$out/${shape%%:*}"; done

# One shot: "SHAPE:SIZE SCENE [STEP...]", or "SHAPE:SIZE LEVEL-paused". Its log is shown only
# when it fails.
shot() {
  read -r shapesize scene steps <<<"$1"
  local shape=${shapesize%%:*} size=${shapesize#*:} frames=$menuFrames name=$scene extra=()
  # SCENE@PROGRESS starts from the saved progress in tools/layoutcheck/PROGRESS.prefs.
  if [ "${scene#*@}" != "$scene" ]; then
    while IFS= read -r pref; do extra+=(--pref "$pref"); done < <(grep -v '^#' "tools/layoutcheck/${scene#*@}.prefs")
    scene=${scene%@*}
  fi
  scene=${scene%-paused}
  case $scene in level*) frames=$levelFrames ;; esac
  if [ "$name" = "$scene-paused" ]; then
    extra+=(--unfocus-at "$frames")
    frames=$((frames + pauseFrames))
  elif [ -n "$steps" ]; then
    extra+=(--open-at "$frames")
    for step in $steps; do
      extra+=(--open "$step")
      name="$name--$(echo "${step#*:}" | tr / .)"
      frames=$((frames + stepFrames))
    done
  fi
  local data log
  data=$(mktemp -d)
  log=$(mktemp)
  if ! "$game" --screenshot "$out/$shape/$name.png" --screenshot-size "$size" --scene "$scene" \
      --frames "$frames" "${extra[@]}" --seed 1 --data-dir "$data" >"$log" 2>&1 ||
      grep -q "^warning: --open" "$log"; then
    tail -20 "$log"
    echo "gallery: the shot of $name at $shape failed"
    rm -rf "$data" "$log"
    return 1
  fi
  rm -rf "$data" "$log"
}
export -f shot
export game out levelFrames menuFrames pauseFrames stepFrames

for shape in $shapes; do
  while read -r state; do echo "$shape $state"; done <<<"$states"
  for level in $paused; do echo "$shape $level-paused"; done
done | xargs -P "$jobs" -d '\n' -n 1 bash -c 'shot "$0"' || { echo "gallery: failed"; exit 1; }

# The sounds: a spectrogram of every generated clip into OUT/sounds/ (music as
# OUT/sounds/Sounds/NAME.png), for looking at what each sounds like: a swish a swept band of
# noise, a chime a few clear partials, a thud a low blot that falls.
sounds=$(dirname "$game")/generated/resources
[ -d "$sounds" ] || { echo "gallery: no generated sounds in $sounds"; exit 1; }
spectrogram() {
  local wav=$1 name
  name=${wav#"$sounds"/}
  name=${name%.wav}
  mkdir -p "$(dirname "$out/sounds/$name.png")"
  sox "$wav" -n spectrogram -x 480 -y 257 -z 90 -t "$name" -o "$out/sounds/$name.png" ||
    { echo "gallery: no spectrogram of $name"; return 1; }
}
export -f spectrogram
export sounds
find "$sounds" -name '*.wav' | sort | xargs -P "$jobs" -n 1 bash -c 'spectrogram "$0"' ||
  { echo "gallery: failed"; exit 1; }

find "$out" -name '*.png' | sort
echo "gallery: $(find "$out" -name '*.png' | wc -l) shots in $out"
