#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, then prints one table of figures and
# ratios with pass or fail against each target. Ratios compare two measurements of the same
# run. The raw results are kept in build/release/bench-results/.
#   scripts/bench.sh [--smoke]   --smoke runs each benchmark once, only to prove it starts
set -euo pipefail
cd "$(dirname "$0")/.."

smoke=""
if [ "${1:-}" = "--smoke" ]; then
  smoke="--benchmark_min_time=0.01"
  # The idle benchmark sits 10 s at the home screen; the smoke run skips it.
  export GLIMMER_BENCH_SMOKE=1
fi

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"

results=build/release/bench-results
rm -rf "$results"
mkdir -p "$results"
status=0
for bench in $(find build/release/bench -maxdepth 2 -type f -executable -name 'bench_*' | sort); do
  name=$(basename "$bench")
  [ "$name" = bench_report ] && continue
  echo "== $name" >&2
  if ! "$bench" $smoke --benchmark_out="$results/$name.json" --benchmark_out_format=json \
      >"$results/$name.txt" 2>&1; then
    echo "$name failed; see $results/$name.txt" >&2
    status=1
  fi
done
[ -n "$smoke" ] && exit "$status"

echo
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), $(c++ --version | head -1)"
build/release/bench/report/bench_report "$results"/*.json || status=1
exit "$status"
