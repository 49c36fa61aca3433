#!/usr/bin/env bash
# Fails on any #include that crosses folders outside the table below, so that the folders
# depend one way only. A folder is a top-level folder, or a sub-folder of engine/ or tools/;
# "engine" in a row stands for the engine's platform-free sub-folders (core, async, input,
# platform, ui), never for a backend or the codecs.
# Tests, benchmarks and fuzz targets may include anything.
#
# An edge written ~folder exists today against the intended direction and is still
# accepted; it is to be turned into a callback or an interface set when the scene is
# wired, and then dropped from the table. `--pending` lists the includes behind each one.
#
#   bash scripts/check-includes.sh [--pending]
set -euo pipefail
cd "$(dirname "$0")/.."

# folder            may include ("SDL" stands for the SDL headers)
table='
util                -
model               util
persistence         util model
engine/core         util
engine/async        util
engine/input        util engine/core
engine/platform     util engine/core
engine/ui           util engine/core engine/async engine/input engine/platform
engine/codecs       util engine/core engine/platform SDL
engine/headless     util engine/core engine/async engine/input engine/platform engine/ui engine/codecs
engine/desktop      util engine/core engine/async engine/platform
engine/sdl          util engine/core engine/async engine/input engine/platform engine/ui engine/codecs SDL
engine/web          util engine/core engine/async engine/input engine/platform engine/ui engine/codecs engine/sdl SDL
animation           util engine
services            util model persistence engine animation
playfield           util model persistence engine animation services
flow                util model persistence engine animation services playfield
dialogs             util model persistence engine animation services playfield flow
navigation          util model persistence engine animation services playfield flow dialogs
scene               util model persistence engine animation services playfield flow dialogs navigation
driver              util model persistence engine animation services playfield flow dialogs navigation scene engine/headless engine/desktop engine/sdl engine/web SDL
app                 util model persistence engine animation services playfield flow dialogs navigation scene driver
tools/levelgen      util
tools/backgrounds   util tools/levelgen
tools/sounds        util
tools/uisprites     util
tools/validate      util model tools/levelgen
tools/meanings      util model
tools/soak          util model persistence engine animation services playfield flow dialogs navigation scene driver engine/headless engine/desktop
'

pending=0
[ "${1:-}" = "--pending" ] && pending=1

git ls-files '*.h' '*.cpp' '*.inc' | grep -vE '^(tests|bench|fuzz)/' |
  xargs -d '\n' grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<SDL)' |
  awk -v table="$table" -v pending="$pending" '
    function folderOf(path,    parts, n) {
      n = split(path, parts, "/")
      if (n == 1) return "."
      if ((parts[1] == "engine" || parts[1] == "tools") && n > 2) return parts[1] "/" parts[2]
      return parts[1]
    }
    BEGIN {
      rows = split(table, lines, "\n")
      for (i = 1; i <= rows; ++i) {
        n = split(lines[i], words, " ")
        if (n == 0) continue
        known[words[1]] = 1
        for (j = 2; j <= n; ++j) {
          edge = words[j]
          if (edge ~ /^~/) later[words[1], substr(edge, 2)] = 1
          else if (edge != "-") allowed[words[1], edge] = 1
        }
      }
    }
    {
      split($0, at, ":")
      file = at[1]; line = at[2]
      from = folderOf(file)
      if (match($0, /"[^"]+"/)) {
        to = folderOf(substr($0, RSTART + 1, RLENGTH - 2))
        if (to == ".") next
      } else {
        to = "SDL"
      }
      if (to == from) next
      if (!(from in known)) {
        printf "%s:%s: folder %s is not in the table of scripts/check-includes.sh\n", file, line, from
        bad = 1
      } else if ((from, to) in allowed || (to ~ /^engine\/(core|async|input|platform|ui)$/ && (from, "engine") in allowed)) {
        next
      } else if ((from, to) in later) {
        ++waiting[from " -> " to]
        if (pending) printf "%s:%s: %s -> %s (to be removed)\n", file, line, from, to
      } else {
        printf "%s:%s: %s may not include %s\n", file, line, from, to
        bad = 1
      }
    }
    END {
      for (edge in waiting) printf "pending: %s (%d includes)\n", edge, waiting[edge] > "/dev/stderr"
      if (bad) {
        print "includes outside the table of allowed folder edges (scripts/check-includes.sh)" > "/dev/stderr"
        exit 1
      }
    }'
