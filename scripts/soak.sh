#!/usr/bin/env bash
# Plays the shipped catalogue with the soak player under AddressSanitizer and
# UndefinedBehaviorSanitizer: `scripts/soak.sh [LEVELS]`, every level (1,560) by default.
# SOAK_SEED and SOAK_RESTART_EVERY choose the player's seed and how often it kills the game.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-1560}"
case "$levels" in
  '' | *[!0-9]*) echo "usage: $0 [LEVELS]" >&2; exit 64 ;;
esac
bash scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)" --target glimmerhop-soak
exec ./build/asan/tools/soak/glimmerhop-soak --levels "$levels" --seed "${SOAK_SEED:-1}" \
  --assets assets --restart-every "${SOAK_RESTART_EVERY:-5}"
