#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of the project (not the fuzz
# harnesses, which need the fuzz preset's flags), using the compile commands of a configured build.
# Usage: scripts/clang-tidy.sh [BUILD_DIR]   (default build/default; configure it first)
# Exits 1 when clang-tidy finds anything, 2 when it cannot run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/default}"
if ! command -v run-clang-tidy >/dev/null; then
  echo "clang-tidy: run-clang-tidy is not installed (scripts/setup.sh fuzz installs it)" >&2
  exit 2
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "clang-tidy: no $build/compile_commands.json (configure the build first)" >&2
  exit 2
fi
# The generated BuildInfo.cpp and the fuzz harnesses are left out; every other source of ours is in.
# -Wno-overloaded-virtual as in the clang build (CMakeLists.txt): the game's init(...) hides the
# engine's init() on purpose.
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-overloaded-virtual \
  "^$root/(app|balance|Classes|engine|host|tools|bench|tests/(app|assets|balance|battle|bot|core|data|engine|menus|platform))/.*\.cpp$"
