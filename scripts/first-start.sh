#!/usr/bin/env bash
# Times what a newcomer waits for: from `./play.sh` in a fresh clone to the title window, with the
# compiler cache off, on 4 cores (build.sh builds with as many jobs as there are cores), the window on
# a virtual X server. Prints the seconds and the number of build steps.
# Usage: scripts/first-start.sh [COMMIT]   (default HEAD; the clone lands in a scratch folder)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:-HEAD}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
git clone -q "$root" "$scratch/clone"
git -C "$scratch/clone" checkout -q "$commit"
printf 'untilscene 1 60000\nquit\n' >"$scratch/title.txt"
cd "$scratch/clone"
start=$(date +%s.%N)
CCACHE_DISABLE=1 taskset -c 0-3 xvfb-run -a ./play.sh --save-dir "$scratch/save" --script "$scratch/title.txt" \
  >"$scratch/play.log" 2>&1 || { tail -20 "$scratch/play.log" >&2; exit 1; }
end=$(date +%s.%N)
steps=$(grep -oE '^\[[0-9]+/[0-9]+\]' "$scratch/play.log" | tail -1 || true)
printf 'first start of %s: %.0f s from ./play.sh to the title, %s build steps\n' "$commit" \
  "$(echo "$end - $start" | bc)" "${steps:-no}"
