#!/usr/bin/env bash
# What the browser build needs beyond the native one: emscripten, the source-package tools and
# deb-src lines for the archive the machine already uses (so `apt-get source` gives the same
# versions as the native libraries), and Chromium for the browser test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
srcfile=/etc/apt/sources.list.d/eightfold-deb-src.sources

# deb-src twins of the Debian archive's deb entries, from deb822 files and one-line lists alike
# (comments and other archives left out).
src_lines() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$srcfile" ] || continue
    awk 'BEGIN { RS=""; FS="\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /(^|\n)URIs:[^\n]*debian/ {
           out = ""
           for (i = 1; i <= NF; i++) {
             if ($i ~ /^#/) continue
             if ($i ~ /^Types:/) $i = "Types: deb-src"
             out = out $i "\n"
           }
           printf "%s\n", out
         }' "$f"
  done
  # One-line entries, turned into the same form.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" && $0 ~ /debian/ {
           i = 2; opts = ""
           if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
           uri = $i; suite = $(i + 1); comps = ""
           for (j = i + 2; j <= NF; j++) comps = comps (comps ? " " : "") $j
           signed = ""
           if (match(opts, /signed-by=[^] ]*/)) signed = "Signed-By: " substr(opts, RSTART + 10, RLENGTH - 10) "\n"
           printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n%s\n", uri, suite, comps, signed
         }' "$f"
  done
}

if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "adding deb-src lines: $srcfile"
    src_lines > "$srcfile"
    apt-get update -q >/dev/null
  else
    echo "no deb-src lines for apt-get source; as root run:"
    echo "  sudo tee $srcfile <<'END'"
    src_lines
    echo "END"
    echo "  sudo apt-get update"
    exit 1
  fi
fi
exec "$here/../ensure-packages.sh" emscripten dpkg-dev chromium googletest "$@"
