#!/usr/bin/env bash
# Monkey run: random taps, drags, holds, back keys, scene switches and built-in-player toggles for
# MINUTES (default 10) against the asan preset's game (ASan + UBSan + LeakSanitizer), headless with the
# null renderer. The input comes as a series of random scripts (seeded by their number, so a failing
# round repeats with VH_MONKEY_FIRST=<round>), each in its own process under a watchdog: a round that
# does not finish within VH_MONKEY_HANG_SECONDS (default 180) counts as a hang. Fails on a crash, a
# sanitizer report, a leak or a hang and keeps that round's script and log in /tmp/vh-monkey-<round>.*.
# Usage: scripts/monkey.sh [MINUTES]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-10}"
hang_seconds="${VH_MONKEY_HANG_SECONDS:-180}"
round="${VH_MONKEY_FIRST:-1}"
commands_per_round=1500

"$root/scripts/setup.sh" asan
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan --target volleyhold -j "$(nproc)"

export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
work="$(mktemp -d /tmp/vh-monkey-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# One round's script: design units are 1024 x 768 wide; scene ids 0..5 are the game's, the rest test
# the refusal of unknown ids.
make_script() {
  python3 - "$1" "$commands_per_round" <<'PY'
import random, sys
rng = random.Random(int(sys.argv[1]))
out = []
for _ in range(int(sys.argv[2])):
    x, y = rng.uniform(-50, 1074), rng.uniform(-50, 818)
    pick = rng.random()
    if pick < 0.35:
        out.append(f"tap {x:.1f} {y:.1f}")
    elif pick < 0.50:
        out.append(f"touch {x:.1f} {y:.1f}")
        for _ in range(rng.randint(1, 6)):
            out.append(f"move {rng.uniform(0, 1024):.1f} {rng.uniform(0, 768):.1f}")
        out.append("release")
    elif pick < 0.58:
        out.append(f"hold {x:.1f} {y:.1f} {rng.randint(50, 1500)}")
    elif pick < 0.66:
        out.append("key back")
    elif pick < 0.72:
        out.append(f"scene {rng.choice([0, 1, 2, 3, 4, 5, 5, 5, 6, -1])}")
    elif pick < 0.76:
        out.append(f"param stage {rng.randint(1, 40)}")
    elif pick < 0.80:
        out.append(f"autoplay {rng.choice(['on', 'off'])}")
    else:
        out.append(f"wait {rng.randint(16, 3000)}")
out.append("quit")
print("\n".join(out))
PY
}

end=$((SECONDS + minutes * 60))
rounds=0
while [ "$SECONDS" -lt "$end" ]; do
  make_script "$round" >"$work/round.txt"
  status=0
  timeout --signal=ABRT "$hang_seconds" build/asan/volleyhold --headless --renderer null --seed "$round" \
    --save-dir "$work/save" --script "$work/round.txt" >"$work/round.log" 2>&1 || status=$?
  reports="$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/round.log" || true)"
  if [ "$status" -ne 0 ] || [ "$reports" -ne 0 ]; then
    cp "$work/round.txt" "/tmp/vh-monkey-$round.txt"
    cp "$work/round.log" "/tmp/vh-monkey-$round.log"
    what="exit $status"
    if [ "$status" -eq 124 ] || [ "$status" -eq 134 ] && ! grep -q 'Sanitizer' "$work/round.log"; then
      what="hang (no end within ${hang_seconds}s)"
    fi
    grep -E 'ERROR: |runtime error:|SUMMARY:' "$work/round.log" | head -n 10 || true
    echo "monkey: round $round FAILED: $what, $reports sanitizer reports (/tmp/vh-monkey-$round.txt, .log)"
    exit 1
  fi
  rounds=$((rounds + 1))
  echo "monkey: round $round passed ($commands_per_round commands)"
  round=$((round + 1))
done
echo "monkey: passed, $rounds rounds in $minutes minutes, no crash, report or hang"
