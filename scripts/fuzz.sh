#!/usr/bin/env bash
# Builds the fuzz targets from scratch in build/fuzz and runs each for SECONDS (default 20).
# New inputs go to build/fuzz/corpus, findings to build/fuzz/findings; the committed seed
# corpora are only read. Fails when any target finds a crash, a hang or a runaway allocation.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 64 ;;
esac

bash scripts/install-deps.sh

build=build/fuzz
rm -rf "$build"
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j8

failed=()
for seeds in fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  echo "== $name: ${seconds}s"
  if ! "$build/fuzz_$name" "$build/corpus/$name" "$seeds" \
      -dict="fuzz/dict/$name.dict" -max_total_time="$seconds" -rss_limit_mb=1024 -timeout=5 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$name/" \
      2> "$build/$name.log"; then
    failed+=("$name")
    tail -n 40 "$build/$name.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$build/$name.log" || true
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs in $build/findings)" >&2
  exit 1
fi
echo "fuzzing passed: every target ran ${seconds}s clean"
