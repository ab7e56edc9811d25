#!/usr/bin/env bash
# Runs the browser test against a web build: tests/web/run.sh [BUILD_WEB_DIR].
# Exit 77 (skipped) without a web build, so the test command never needs Emscripten.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
web="${1:-$here/../../build-web}"
if [ ! -f "$web/glimmora.wasm" ]; then
  echo "browser test: no web build in $web (scripts/web.sh builds it); skipped"
  exit 77
fi
# puppeteer-core drives the system's Chromium; it downloads no browser of its own.
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/browser.mjs" "$web"
