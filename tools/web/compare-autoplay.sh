#!/usr/bin/env bash
# The headless autoplay under node must end exactly as the native one does, seed for seed.
#   tools/web/compare-autoplay.sh NATIVE_BINARY NODE_SCRIPT [SEEDS...]
set -euo pipefail
native="$1" script="$2"
shift 2
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0 same=0
for s in "${seeds[@]}"; do
  a="$("$native" --headless --autoplay --seed "$s" --data-dir "$work/native-$s" 2>/dev/null | tail -1 || true)"
  b="$(node --no-experimental-fetch "$script" --headless --autoplay --seed "$s" --data-dir "$work/node-$s" 2>/dev/null | tail -1 || true)"
  if [ -n "$a" ] && [ "$a" = "$b" ]; then
    echo "seed $s: same: $a"
    same=$((same + 1))
  else
    echo "seed $s: DIFFERENT"
    echo "  native: $a"
    echo "  node:   $b"
    status=1
  fi
done
echo "node autoplay: $same passed, $((${#seeds[@]} - same)) failed"
exit $status
