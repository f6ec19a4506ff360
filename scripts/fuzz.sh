#!/usr/bin/env bash
# Builds the fuzz preset (installing clang first if needed), replays every seed corpus, then runs each
# libFuzzer harness of tests/fuzz for SECONDS (default 20) with ASan and UBSan. New inputs collect in
# build/fuzz/corpus/<Name>; a crash, a sanitizer report, a leak, a hang (10 s per input) or more than
# 2 GB of memory stops that harness, leaves the input in build/fuzz/artifacts/<Name>/ and fails the run.
# Ends with the executions per harness. Usage: scripts/fuzz.sh [SECONDS] [NAME...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$root/scripts/ubsan-suppressions.txt:halt_on_error=1:print_stacktrace=1"
shift || true
"$root/scripts/build.sh" fuzz
cd "$root"
ctest --preset fuzz

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in build/fuzz/fuzz/*Fuzzer; do names+=("$(basename "$exe")"); done
fi

failed=()
summary=()
for name in "${names[@]}"; do
  work="build/fuzz/corpus/$name"
  artifacts="build/fuzz/artifacts/$name/"
  log="build/fuzz/$name.log"
  mkdir -p "$work" "$artifacts"
  echo "fuzz: $name for ${seconds}s"
  status=0
  "build/fuzz/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$work" "tests/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    summary+=("$name: FAILED after $runs executions (see $log, input in $artifacts)")
    tail -n 40 "$log"
  else
    summary+=("$name: $runs executions, no finding")
  fi
done

printf 'fuzz: %s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: ${#failed[@]} harness(es) failed: ${failed[*]}"
  exit 1
fi
