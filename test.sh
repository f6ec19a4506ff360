#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds everything and runs the whole test suite.
# An optional argument picks the preset (default, debug, asan).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
preset="${1:-default}"
"$root/scripts/build.sh" "$preset"
cd "$root"
ctest --preset "$preset"
