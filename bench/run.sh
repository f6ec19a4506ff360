#!/usr/bin/env bash
# Runs every benchmark program and prints one table of their figures (each median, and every counter as
# its own row) and the same as JSON. With --before it also builds an earlier commit and runs its
# programs interleaved with this build's, so both sides share the machine's load of the moment; the
# table then shows before, after and after/before for every figure.
# Usage: bench/run.sh [--before COMMIT] [--rounds N] [--jobs N] [--build DIR] [--json FILE] [--filter REGEX]
#   --before  a commit (hash, tag or branch) to compare with. It is checked out in a scratch worktree,
#             build/bench-before/<hash>/src, and built there in a build folder of its own (only the
#             benchmark programs and what they need). Each program is built from this checkout's
#             bench/ sources where they build against that commit, so both sides measure the same
#             thing; where they do not, from the commit's own, and the table says so.
#   --rounds  how many times each program runs on each side, alternating before and after (default 2)
#   --jobs    build jobs for the before commit (default 4)
#   --build   the build folder holding this side's bench/ (default: build/default)
#   --json    where to write the JSON (default: build/bench-results.json)
#   --filter  a --benchmark_filter for every program
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"
before=""
rounds=2
jobs=4
json="$root/build/bench-results.json"
filter="."
while [[ $# -gt 0 ]]; do
  case "$1" in
    --before) before="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    *) echo "bench/run.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
programs=(HeadlessBattleBench GameFrameBench OpenBattleBench BattleFrameBench FrameAllocBench StartupBench DrawBench
          RawGeometryBench BattleMemoryBench CampaignBench)
raw="$(mktemp -d)"
trap 'rm -rf "$raw"' EXIT
mkdir -p "$raw/before" "$raw/after"

# Builds the benchmark programs of `src` (a checkout) into its build/default; true when the configure
# step worked. Programs that do not build are left out, quietly: the caller looks for the binaries.
build_programs() {
  local src="$1" log="$2" target
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  (cd "$src" && cmake --preset default "${launcher[@]}") >>"$log" 2>&1 || return 1
  for target in vh_assets volleyhold "${programs[@]}"; do
    if ninja -C "$src/build/default" -t query "$target" >/dev/null 2>&1; then
      cmake --build "$src/build/default" -j "$jobs" --target "$target" >>"$log" 2>&1 || true
    fi
  done
}

# Builds the commit `before` as the header says; fills $before_dir with one binary per program and
# $raw/before-sources with "PROGRAM current|own" lines.
prepare_before() {
  local hash scratch src log program
  hash="$(git -C "$root" rev-parse --verify "$before^{commit}")"
  scratch="$root/build/bench-before/${hash:0:12}"
  src="$scratch/src"
  log="$scratch/build.log"
  before_dir="$scratch/programs"
  mkdir -p "$scratch"
  if [[ ! -d "$src" ]]; then
    git -C "$root" worktree add --detach "$src" "$hash" >/dev/null
  fi
  : >"$log"
  rm -rf "$before_dir" "$scratch/own"
  mkdir -p "$before_dir" "$scratch/own"
  echo "building $before (${hash:0:12}) in $scratch, log in $log ..." >&2
  # The commit's own benchmark sources first, kept aside for the programs the current ones cannot build.
  git -C "$src" checkout -q -- bench && git -C "$src" clean -fdq bench
  build_programs "$src" "$log" || { echo "bench/run.sh: $before does not configure; see $log" >&2; exit 1; }
  for program in "${programs[@]}"; do
    [[ -x "$src/build/default/bench/$program" ]] && cp "$src/build/default/bench/$program" "$scratch/own/"
  done
  # Then this checkout's: the same measurement on both sides wherever it builds.
  rm -rf "$src/bench/"*
  cp -r "$root/bench/." "$src/bench/"
  rm -f "$src/build/default/bench/"*Bench
  build_programs "$src" "$log" || true
  for program in "${programs[@]}"; do
    if [[ -x "$src/build/default/bench/$program" ]]; then
      cp "$src/build/default/bench/$program" "$before_dir/"
      echo "$program current" >>"$raw/before-sources"
    elif [[ -x "$scratch/own/$program" ]]; then
      cp "$scratch/own/$program" "$before_dir/"
      echo "$program own" >>"$raw/before-sources"
    fi
  done
}

# Runs one program's binary into a JSON file; a filter that matches none of its benchmarks leaves no file,
# and so does a program that fails: what a crashed run wrote may stop mid-file.
run_program() {
  local binary="$1" out="$2"
  if ! "$binary" --benchmark_filter="$filter" --benchmark_format=json --benchmark_out="$out" \
    --benchmark_out_format=json >/dev/null; then
    echo "bench/run.sh: $binary failed; its figures of this round are left out" >&2
    rm -f "$out"
  fi
  [[ -s "$out" ]] || rm -f "$out"
}

before_dir=""
[[ -n "$before" ]] && prepare_before
for round in $(seq 1 "$rounds"); do
  for program in "${programs[@]}"; do
    if [[ -n "$before_dir" && -x "$before_dir/$program" ]]; then
      echo "round $round: $program (before) ..." >&2
      run_program "$before_dir/$program" "$raw/before/$program.$round.json"
    fi
    if [[ -x "$build/bench/$program" ]]; then
      echo "round $round: $program ..." >&2
      run_program "$build/bench/$program" "$raw/after/$program.$round.json"
    else
      echo "bench/run.sh: $build/bench/$program is not built; skipped" >&2
    fi
  done
done
args=(--json "$json" --after "$raw/after")
if [[ -n "$before" ]]; then
  args+=(--before "$raw/before" --before-name "$before")
  [[ -f "$raw/before-sources" ]] && args+=(--before-sources "$raw/before-sources")
fi
python3 "$root/bench/summarise.py" "${args[@]}"
