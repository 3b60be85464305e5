#!/usr/bin/env bash
# The source of a Debian source package at a version, with Debian's patches applied, unpacked
# once into a folder under DIR and reused after; prints that folder. Messages go to stderr.
#   tools/debian-source.sh PACKAGE=VERSION DIR
set -euo pipefail
name="${1%%=*}" version="${1#*=}" dir="$2"
out="$dir/${name}_${version}"
if [ ! -d "$out" ]; then
  mkdir -p "$dir"
  (cd "$dir" && apt-get source -q --download-only "$1" >&2)
  dpkg-source -q -x --no-check "$dir/${name}_${version#*:}.dsc" "$out.tmp" >&2
  mv "$out.tmp" "$out"
fi
echo "$out"
