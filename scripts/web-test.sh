#!/usr/bin/env bash
# The browser build's test: installs what it needs (scripts/setup.sh web), builds the native game (for
# its resources and as the reference) and the browser build, then plays the page in Debian's chromium,
# headless, with tests/web/web_test.py. Pictures and dumps of the run go to $VH_WEB_TEST_OUT (default:
# a fresh temporary folder, printed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" web
cd "$root"
if [ ! -x build/default/volleyhold ]; then
  cmake --preset default
  cmake --build --preset default -j "${VH_WEB_JOBS:-4}" --target volleyhold
fi
scripts/web-build.sh
python3 tests/web/web_test.py
