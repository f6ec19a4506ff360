#!/usr/bin/env bash
# One type per header, named after the file; see scripts/check_headers.py for the rule and its exceptions.
# Usage: scripts/check-headers.sh [FILE_OR_DIR ...]   (default: the tracked headers of the checked folders)
set -euo pipefail
exec python3 "$(dirname "${BASH_SOURCE[0]}")/check_headers.py" "$@"
