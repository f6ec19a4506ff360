#!/usr/bin/env bash
# Installs what is missing, then configures and builds the given preset (default: default). Targets
# after the preset build only those (and what they need), e.g. `scripts/build.sh default volleyhold`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-default}"
shift || true
"$root/scripts/setup.sh" "$preset"
cd "$root"
cmake --preset "$preset"
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
else
  cmake --build --preset "$preset" -j "$(nproc)"
fi
