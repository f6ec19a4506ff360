#!/bin/sh
# Times the whole campaign (stages 1..240, serial by nature) and the sweep over the same stages with
# one job per core, and prints the share of stages won on the first try. The reports (campaign.csv and
# the plots) land in build/balance/campaign and build/balance/sweep.
# Usage: scripts/campaign-bench.sh [FIRST..LAST]   (default 1..240; needs a built build/default/volleyhold-balance)
set -eu
cd "$(dirname "$0")/.."
RANGE=${1:-1..240}
EXE=build/default/volleyhold-balance
OUT=build/balance
mkdir -p "$OUT"
JOBS=$(nproc)

start=$(date +%s.%N)
"$EXE" --campaign "$RANGE" --seed 1 --report "$OUT/campaign"
campaign=$(echo "$(date +%s.%N) - $start" | bc)

start=$(date +%s.%N)
"$EXE" --sweep "$RANGE" --levels bench/campaign-levels.txt --jobs "$JOBS" --seed 1 --report "$OUT/sweep"
sweep=$(echo "$(date +%s.%N) - $start" | bc)

# First-try wins over the stages the campaign reached (column 2 is the try, 3 won, 14 replay: a won
# stage played again for gold, which neither counts as a try nor as a stage won).
awk -F, -v c="$campaign" -v r="$RANGE" 'NR > 1 {
        battles++
        if ($14 == 1) { replays++; next }
        if ($2 == 1) { stages++; if ($3 == 1) first++ }
        if ($3 == 1) won++
        last = $1
    }
    END {
        printf "campaign %s: %.1f s wall, %d battles, reached stage %d, %d stages won, %d of %d (%.0f%%) on the first try, %d replays for gold\n",
               r, c, battles, last, won, first, stages, stages ? 100 * first / stages : 0, replays
    }' "$OUT/campaign/campaign.csv"
awk -F, -v s="$sweep" -v j="$JOBS" 'NR > 1 { n++; if ($3 == 1) won++ }
    END { printf "sweep: %.1f s wall with %d jobs, %d of %d stages won\n", s, j, won, n }' "$OUT/sweep/campaign.csv"
