#!/usr/bin/env bash
# Remakes every picture in docs/screenshots from the scenario scripts beside it. Each row is
# a script, the calendar date it plays on and the data folder it shares: scripts sharing a
# folder play on in order (a later day's gift needs the earlier day's save); every folder
# starts empty.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/default/app/glimmerhop
[[ -x $game ]] || { echo "screenshots: build the default preset first ($game is missing)" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

rows=(
  "screenshots           2024-03-10 main"
  "screenshots-next-day  2024-03-11 main"
  "screenshots-star      2024-03-10 star"
  "screenshots-bonus     2024-03-10 bonus"
  "screenshots-feedback  2024-03-10 feedback"
  "screenshots-meanings  2024-03-10 meanings"
  "screenshots-sizes          2024-03-10 sizes"
  "screenshots-sizes-next-day 2024-03-11 sizes"
)
for row in "${rows[@]}"; do
  read -r script today folder <<<"$row"
  "$game" --headless --data-dir "$scratch/$folder" --today "$today" --seed 5 \
    --script "docs/$script.script" >/dev/null
  echo "played docs/$script.script"
done
