#!/usr/bin/env bash
# Soak run: the built-in player plays stages 1..N (default 20) back to back in one process of the asan
# preset (ASan + UBSan + LeakSanitizer), headless with the null renderer, 60 s of game time per stage.
# Prints the resident memory after each stage and, at the end, the error lines, sanitizer reports and
# leaks; fails when there is any, or when memory after warm-up (stage VH_SOAK_WARMUP, default 20, on)
# grows by more than VH_SOAK_GROWTH_MB (default 64). Usage: scripts/soak.sh [N]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stages="${1:-20}"
stage_ms=60000
# New monster kinds, bosses and maps keep arriving up to about stage 16; their pictures stay cached.
warmup="${VH_SOAK_WARMUP:-20}"
growth_limit_mb="${VH_SOAK_GROWTH_MB:-64}"

"$root/scripts/setup.sh" asan
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan --target volleyhold -j "$(nproc)"

work="$(mktemp -d /tmp/vh-soak-XXXXXX)"
trap 'rm -rf "$work"' EXIT
script="$work/soak.txt"
{
  # Research that lets the built-in player hold the later stages.
  echo "set wall 10"
  echo "set strength 12"
  echo "set agility 10"
  echo "set multi_arrow 6"
  for ((k = 1; k <= stages; k++)); do
    echo "scene 1"
    echo "param stage $k"
    echo "scene 5"
    echo "autoplay on"
    echo "wait $stage_ms"
    echo "dump $work/stage_$k.json"
  done
  # A last stretch on the title screen, so the last stage's memory is read before the process ends.
  echo "scene 1"
  echo "wait 20000"
  echo "quit"
} >"$script"

export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
# ASan holds freed memory back (its quarantine, 256 MB by default) to catch late uses of it; while that
# fills, the resident memory grows with the sanitizer's bookkeeping, not the game's. A small quarantine
# still catches them and is full within the warm-up, so growth after it is the game's own.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:quarantine_size_mb=16"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
log="$work/soak.log"
build/asan/volleyhold --headless --renderer null --seed 1 --save-dir "$work/save" --script "$script" \
  >"$log" 2>&1 &
pid=$!

# The dump written at the end of a stage marks it: the memory is read at that moment.
declare -a rss
next=1
while kill -0 "$pid" 2>/dev/null; do
  while [ "$next" -le "$stages" ] && [ -e "$work/stage_$next.json" ]; do
    kb="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)"
    rss[$next]=$((kb / 1024))
    echo "soak: stage $next done, RSS ${rss[$next]} MB"
    next=$((next + 1))
  done
  sleep 0.05
done
status=0
wait "$pid" || status=$?

errors="$(grep -c '\[error\]' "$log" || true)"
reports="$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" || true)"
echo "soak: $((next - 1)) of $stages stages, exit $status, $errors error lines, $reports sanitizer reports"
grep -E '\[error\]|ERROR: |runtime error:|SUMMARY:' "$log" | sort | uniq -c | head -n 20 || true

fail=0
if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ] || [ "$reports" -ne 0 ] || [ $((next - 1)) -ne "$stages" ]; then
  fail=1
fi
if [ "$stages" -gt "$warmup" ] && [ -n "${rss[$warmup]:-}" ] && [ -n "${rss[$stages]:-}" ]; then
  growth=$((rss[stages] - rss[warmup]))
  echo "soak: RSS after warm-up ${rss[$warmup]} MB, at the end ${rss[$stages]} MB (growth $growth MB, limit $growth_limit_mb MB)"
  if [ "$growth" -gt "$growth_limit_mb" ]; then fail=1; fi
fi
if [ "$fail" -ne 0 ]; then
  echo "soak: FAILED (log: kept as /tmp/vh-soak.log)"
  cp "$log" /tmp/vh-soak.log
  exit 1
fi
echo "soak: passed"
