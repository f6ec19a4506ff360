#!/usr/bin/env bash
# The README's pictures in docs/ are what scripts/readme-shots.sh draws with this build: draws them
# into a scratch folder and compares them byte for byte (the script is repeatable bit for bit).
# Usage: readme_shots_test.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
VOLLEYHOLD_GAME="$build/volleyhold" "$root/scripts/readme-shots.sh" "$scratch" >/dev/null
stale=0
for picture in spell-selection battle end-screen research-hub title-zh; do
  if ! cmp -s "$scratch/$picture.png" "$root/docs/$picture.png"; then
    echo "docs/$picture.png is not what scripts/readme-shots.sh draws now"
    stale=1
  fi
  if ! grep -q "(docs/$picture.png)" "$root/README.md"; then
    echo "README.md does not show docs/$picture.png"
    stale=1
  fi
done
if [ "$stale" -ne 0 ]; then
  echo "run scripts/readme-shots.sh and commit docs/"
fi
exit "$stale"
