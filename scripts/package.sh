#!/usr/bin/env bash
# Builds the default preset (installing what is missing) and the Debian package from it:
# build/default/volleyhold_<version>_<arch>.deb and volleyhold-balance_<version>_<arch>.deb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" default
cmake --build --preset default --target package
ls "$root"/build/default/volleyhold_*.deb "$root"/build/default/volleyhold-balance_*.deb
