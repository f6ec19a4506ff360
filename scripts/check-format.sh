#!/usr/bin/env bash
# Checks C++ sources and headers against the repository's .clang-format without changing them.
# Usage: scripts/check-format.sh [FILE ...]
# Without arguments it checks every *.cpp and *.h of the source tree on disk (build folders left out),
# so it runs on an unpacked source tree without .git as well as on a checkout. Prints each misformatted file with the first
# place clang-format would change it, and exits 1 when there is any (2 when the check cannot run).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
style="$root/.clang-format"

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  cd "$root"
  mapfile -d '' -t files < <(find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0' | sort -z)
  if [ ${#files[@]} -eq 0 ]; then
    echo "check-format: no C++ files under $root" >&2
    exit 2
  fi
fi

for file in "${files[@]}"; do
  if [ ! -f "$file" ]; then
    echo "check-format: no such file: $file" >&2
    exit 2
  fi
done

# One clang-format run for all files; the style file is named explicitly so that files outside the
# tree are held to the same style. Each violation is reported as "<file>:<line>:<col>: error: ...".
status=0
report="$(clang-format --dry-run --Werror --style="file:$style" "${files[@]}" 2>&1)" || status=$?
mapfile -t firsts < <(grep -- ': error: code should be clang-formatted' <<<"$report" \
                        | sed 's/: error: .*//' | awk -F: '!seen[$1]++')
if [ "$status" -ne 0 ] && [ ${#firsts[@]} -eq 0 ]; then
  # Not a formatting verdict: an unreadable style file and the like.
  echo "check-format: clang-format failed:" >&2
  echo "$report" >&2
  exit 2
fi

for place in "${firsts[@]}"; do
  echo "misformatted: $place"
done
if [ ${#firsts[@]} -gt 0 ]; then
  echo "check-format: ${#firsts[@]} of ${#files[@]} files differ from .clang-format" \
       "(clang-format --dry-run <file> shows the changes, clang-format -i <file> makes them)"
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
