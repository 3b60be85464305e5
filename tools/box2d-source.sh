#!/usr/bin/env bash
# Box2D's source at the version of the installed libbox2d-dev, from Debian's source package, for
# the release build to compile with the game (EIGHTFOLD_BOX2D_SOURCE); prints its folder. Kept in
# a cache folder outside the clone.
set -euo pipefail
cache="${EIGHTFOLD_BOX2D_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/eightfold-box2d}"
exec "$(dirname "$0")/debian-source.sh" \
  "$(dpkg-query -W -f='${source:Package}=${source:Version}' libbox2d-dev)" "$cache"
