#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the content tools need,
# skipping the ones already present. Safe to run again. With `web`, also what the web
# build and its browser test need: emscripten, the tools that unpack Debian's source
# packages, Chromium, node and npm (for the browser's driver).
#
#   scripts/install-deps.sh [web]
set -euo pipefail

packages=(
  # toolchain
  cmake g++ make ninja-build pkg-config clang-format
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries
  libsimdjson-dev nlohmann-json3-dev libfmt-dev libcli11-dev libmd-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libstb-dev libpng-dev
  # fonts, word lists and WordNet for the content tools, a display server for windowed tests
  fonts-dejavu-core scowl wordnet-base xvfb xauth desktop-file-utils
  # the fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # the Debian package's check
  dpkg-dev
)
if [ "${1:-}" = "web" ]; then
  packages+=(emscripten xz-utils debian-archive-keyring chromium nodejs npm python3 curl)
fi

# A tool some other package already provides (node's own builds bundle npm, and conflict
# with Debian's npm package) counts as present.
declare -A provides=([nodejs]=node [npm]=npm [chromium]=chromium)

missing=()
for p in "${packages[@]}"; do
  if [ -n "${provides[$p]:-}" ] && command -v "${provides[$p]}" >/dev/null; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
