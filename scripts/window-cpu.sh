#!/usr/bin/env bash
# Prints the share of one core a windowed game takes on the title screen and in a battle (level 30, the
# built-in player on), each measured over SECONDS of real time after a few seconds of start-up, on an
# X server of its own (xvfb-run): on a machine without a GPU, as Xvfb is, that is the CPU cost of the
# drawing and the frame loop at 60 frames a second.
# Usage: scripts/window-cpu.sh [--build DIR] [--renderer auto|software] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/default"
renderer=auto
seconds=10
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --renderer) renderer="$2"; shift 2 ;;
    *) seconds="$1"; shift ;;
  esac
done
if [[ "${WINDOW_CPU_INSIDE_X:-}" != 1 ]]; then
  command -v xvfb-run >/dev/null || { echo "scripts/window-cpu.sh: xvfb-run is not installed" >&2; exit 1; }
  WINDOW_CPU_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --build "$build" --renderer "$renderer" "$seconds"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'untilscene 1 20000\nparam stage 30\nscene 5\nautoplay on\nwait 600000\nquit\n' >"$work/battle.txt"
ticks_per_second="$(getconf CLK_TCK)"

# CPU ticks (user + system, every thread) of process $1.
ticks_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Runs the game with the extra arguments and prints its share of a core over $seconds.
measure() {
  local name="$1" pid t0 t1 s0 s1
  shift
  mkdir -p "$work/save-$name"
  SDL_AUDIODRIVER=dummy "$build/volleyhold" --renderer "$renderer" --save-dir "$work/save-$name" "$@" \
    >"$work/$name.log" 2>&1 &
  pid=$!
  sleep 3  # start-up and the loading screen
  t0="$(ticks_of "$pid")"; s0="$(date +%s.%N)"
  sleep "$seconds"
  t1="$(ticks_of "$pid")"; s1="$(date +%s.%N)"
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  python3 -c "print(f'$name: {($t1 - $t0) / $ticks_per_second / ($s1 - $s0) * 100:.1f} % of a core ($renderer renderer)')"
}

measure title
measure battle --script "$work/battle.txt"
