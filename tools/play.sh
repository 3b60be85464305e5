#!/usr/bin/env bash
# Runs the game in a window when a display exists, otherwise autoplays the first level headless.
set -euo pipefail
bin="$1"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin"
else
  echo "no display: running the headless autoplay"
  exec "$bin" --headless --autoplay
fi
