#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds the game (and the asset pipeline that draws its pictures,
# nothing else: no tests, no benchmarks) and starts it. Extra arguments go to the game (for example:
# ./play.sh --window 1280x720 --lang zh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh" default volleyhold
exec "$root/build/default/volleyhold" "$@"
