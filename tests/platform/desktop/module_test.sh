#!/usr/bin/env bash
# The game program loads its desktop part only when asked for a picture: the headless program
# needs none of SDL's libraries, and the screenshot through the loaded part still works (every
# symbol the part takes from the program is found at load).
#   module_test.sh PROGRAM
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if ldd "$bin" | grep -i sdl; then
  echo "the headless program links SDL" >&2
  exit 1
fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --screenshot "$work/shot.png" --data-dir "$work/data"
test -s "$work/shot.png"
"$bin" --headless --frames 2 --data-dir "$work/data"
