#!/usr/bin/env bash
# The browser test's one npm package (playwright-core, driving the system's Chromium), at the
# version the lock file names.
set -euo pipefail
cd "$(dirname "$0")"
want="$(node -p "require('./package-lock.json').packages['node_modules/playwright-core'].version")"
have="$(node -p "try { require('./node_modules/playwright-core/package.json').version } catch { '' }")"
[ "$want" = "$have" ] || npm ci --no-audit --no-fund --loglevel=error
