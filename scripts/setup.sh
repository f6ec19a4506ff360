#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are not installed yet; with the
# argument `fuzz` also those of scripts/packages-fuzz.txt (clang for the fuzz preset), with `web` those
# of scripts/packages-web.txt (Emscripten and chromium for the browser build and its test).
# Runs apt-get only when something is missing, so a prepared machine starts at once.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$here/packages.txt")
if [ "${1:-}" = fuzz ]; then lists+=("$here/packages-fuzz.txt"); fi
if [ "${1:-}" = web ]; then lists+=("$here/packages-web.txt"); fi
mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#wanted[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
