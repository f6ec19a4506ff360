#!/bin/sh
# The README's balance report in one command: builds the game and volleyhold-balance if needed, plays the campaign 1..240 and
# the sweep (scripts/campaign-bench.sh, which prints the figures), and copies the campaign's four plots
# and its CSV to docs/balance/.
# Usage: scripts/balance-report.sh
set -eu
cd "$(dirname "$0")/.."
if [ ! -x build/default/volleyhold-balance ]; then
    cmake --preset default
fi
cmake --build --preset default -j8 --target volleyhold-balance
scripts/campaign-bench.sh 1..240
mkdir -p docs/balance
for file in stars_and_tries.png wall_life.png gold_balance.png battle_length.png campaign.csv; do
    cp "build/balance/campaign/$file" docs/balance/
done
echo "balance report: docs/balance/ (stars_and_tries, wall_life, gold_balance, battle_length, campaign.csv)"
