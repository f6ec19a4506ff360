#!/usr/bin/env bash
# Installs what is missing, then configures and builds the given preset (default: default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-default}"
"$root/scripts/setup.sh" "$preset"
cd "$root"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
