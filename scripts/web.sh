#!/usr/bin/env bash
# Builds the web version and serves it to this machine only: http://127.0.0.1:PORT/
# (PORT defaults to 8080). The first run also builds the WebAssembly libraries (about ten
# minutes); later runs rebuild only what changed.
#
#   scripts/web.sh [PORT]          serve until interrupted
#   scripts/web.sh --build         build only, and fetch the browser check's driver
#                                  (puppeteer-core, from npm, into build/web-check)
#   scripts/web.sh --check [PORT]  open it in headless Chromium (the Debian package) until
#                                  it has played a word by touch, found it again after a reload and
#                                  offline; the screenshots land in build/web/check/web-*.png.
#                                  Without PORT a free one is taken.
#   scripts/web.sh --bench         the figures: the page's files' sizes (plain and gzip -9; the
#                                  meanings are fetched when the first card opens), the
#                                  first drawn frame in headless Chromium (a few runs) and the
#                                  busiest moment's frame times there (scripts/web-check.js --bench)
#   scripts/web.sh --test          --check when everything it needs is already here (a web
#                                  build, Chromium, node, the driver); otherwise says what is
#                                  missing and exits with status 77, which CTest counts as skipped
set -euo pipefail
cd "$(dirname "$0")/.."

site=build/web/app
checker=build/web-check
Skipped=77

missing_for_test() {
  local what=()
  command -v "${CHROMIUM:-chromium}" >/dev/null || [ -x "${CHROMIUM:-/usr/bin/chromium}" ] ||
    what+=("Chromium (Debian package chromium)")
  command -v node >/dev/null || what+=("node (Debian package nodejs)")
  command -v python3 >/dev/null || what+=("python3")
  command -v emcmake >/dev/null || what+=("emscripten")
  [ -d "$checker/node_modules/puppeteer-core" ] || what+=("puppeteer-core in $checker")
  [ -e build/web/build.ninja ] && [ -e build/web-deps/stamps/stb ] || what+=("a web build")
  [ ${#what[@]} -eq 0 ] || printf '%s, ' "${what[@]}" | sed 's/, $//'
}

if [ "${1:-}" = "--test" ]; then
  missing=$(missing_for_test)
  if [ -n "$missing" ]; then
    echo "web check skipped, missing: $missing" \
      "(scripts/web.sh --build makes the build and fetches the driver)"
    exit $Skipped
  fi
  set -- --check
fi

bash scripts/web-deps.sh >/dev/null
cmake --preset web >/dev/null
targets=(glimmerhop)
[ "${1:-}" = "--bench" ] && targets+=(glimmerhop-bench)
cmake --build --preset web -j "${WEB_JOBS:-3}" --target "${targets[@]}"
ln -sf glimmerhop.html "$site/index.html"

fetch_checker() {
  if [ ! -d "$checker/node_modules/puppeteer-core" ]; then
    mkdir -p "$checker"
    (cd "$checker" && npm install --no-audit --no-fund --silent puppeteer-core)
  fi
}

# serve PORT: serves the site in the background on PORT (0: a free one); sets `server` to
# its process and `port` to the port it took.
serve() {
  served=$(mktemp)
  python3 -u -m http.server "$1" --bind 127.0.0.1 --directory "$site" >"$served" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null; rm -f "$served"' EXIT
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on [^ ]* port \([0-9]*\).*/\1/p' "$served")
    [ -n "$port" ] && curl -sf -o /dev/null "http://127.0.0.1:$port/" && return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  echo "web: the page could not be served: $(cat "$served")" >&2
  exit 1
}

case "${1:-}" in
  --build)
    fetch_checker
    exit 0
    ;;
  --check)
    fetch_checker
    serve "${2:-0}"
    mkdir -p build/web/check
    NODE_PATH=$checker/node_modules node scripts/web-check.js "http://127.0.0.1:$port/" \
      build/web/check/web-
    ;;
  --bench)
    fetch_checker
    for file in "$site"/glimmerhop.{html,wasm,js,data} "$site"/assets/Data/meanings.txt; do
      printf '%s: %d bytes, %d gzip -9\n' "${file##*/}" "$(stat -c %s "$file")" \
        "$(gzip -9 -c "$file" | wc -c)"
    done
    serve 0
    NODE_PATH=$checker/node_modules node scripts/web-check.js --bench "http://127.0.0.1:$port/"
    ;;
  *)
    port=${1:-8080}
    echo "Glimmerhop on http://127.0.0.1:$port/ (Ctrl-C ends it)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
esac
