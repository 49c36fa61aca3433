#!/usr/bin/env bash
# Builds the web version and serves it to this machine only: http://127.0.0.1:PORT/
# (PORT defaults to 8080). The first run also builds the WebAssembly libraries (about ten
# minutes); later runs rebuild only what changed.
#
#   scripts/web.sh [PORT]          serve until interrupted
#   scripts/web.sh --build         build only
#   scripts/web.sh --check [PORT]  open it in headless Chromium (the Debian package) until
#                                  it has played a word by touch, found it again after a reload and
#                                  offline; the screenshots land in build/web/check-*.png
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "${WEB_JOBS:-3}" --target glimmerhop
site=build/web/app
ln -sf glimmerhop.html "$site/index.html"

case "${1:-}" in
  --build)
    exit 0
    ;;
  --check)
    port=${2:-8765}
    checker=build/web-check
    if [ ! -d "$checker/node_modules/puppeteer-core" ]; then
      mkdir -p "$checker"
      (cd "$checker" && npm install --no-audit --no-fund --silent puppeteer-core)
    fi
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
    server=$!
    trap 'kill "$server"' EXIT
    for _ in $(seq 50); do
      curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
      sleep 0.1
    done
    NODE_PATH=$checker/node_modules node scripts/web-check.js "http://127.0.0.1:$port/" \
      build/web/check
    ;;
  *)
    port=${1:-8080}
    echo "Glimmerhop on http://127.0.0.1:$port/ (Ctrl-C ends it)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
esac
