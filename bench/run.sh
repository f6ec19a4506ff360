#!/usr/bin/env bash
# Runs every benchmark program and prints one table of their medians and the same as JSON.
# Usage: bench/run.sh [--build DIR] [--before FILE] [--json FILE] [--filter REGEX]
#   --build   the build folder holding bench/ (default: build/default)
#   --before  a JSON file written by an earlier run: its figures form the "before" column and the ratio
#             (default: bench/baseline.json, the figures of the code before the performance work, when
#             it exists; "none" for no column)
#   --json    where to write this run's JSON (default: build/bench-results.json); it is printed too
#   --filter  a --benchmark_filter for every program
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"
before="$root/bench/baseline.json"
json="$root/build/bench-results.json"
filter="."
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --before) before="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    *) echo "bench/run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
# BattleFrameBench (the battle objects' update alone, with the engine's frame around it) is left out: its
# untimed topping-up makes it run for many minutes; GameFrameBench times the whole frame instead.
programs=(HeadlessBattleBench GameFrameBench FrameAllocBench StartupBench DrawBench RawGeometryBench BattleMemoryBench)
raw="$(mktemp -d)"
trap 'rm -rf "$raw"' EXIT
for program in "${programs[@]}"; do
  binary="$build/bench/$program"
  if [[ ! -x "$binary" ]]; then
    echo "bench/run.sh: $binary is not built; skipped" >&2
    continue
  fi
  echo "running $program ..." >&2
  "$binary" --benchmark_filter="$filter" --benchmark_format=json --benchmark_out="$raw/$program.json" \
    --benchmark_out_format=json >/dev/null
  # A filter that matches none of the program's benchmarks leaves its output empty.
  [[ -s "$raw/$program.json" ]] || rm -f "$raw/$program.json"
done
[[ "$before" == none ]] && before=""
python3 "$root/bench/summarise.py" --json "$json" ${before:+--before "$before"} "$raw"/*.json
