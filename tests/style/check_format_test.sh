#!/usr/bin/env bash
# The format check on a well-formatted and a misformatted file: it must name only the misformatted one
# with the place of its first difference, and tell a misformatted file (1) from an unusable one (2).
set -uo pipefail
check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-format.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
printf 'int x = 1;\n' >"$dir/good.cpp"
printf 'int y = 1;\nint  z;\nint  w;\n' >"$dir/bad.h"

failures=0
expect() {  # expect <description> <wanted status> <status> <output> <pattern that must match> [<pattern that must not>]
  if [ "$3" -ne "$2" ] || ! grep -q -- "$5" <<<"$4" || { [ -n "${6:-}" ] && grep -q -- "$6" <<<"$4"; }; then
    echo "FAILED: $1 (status $3, wanted $2); output:"
    echo "$4"
    failures=$((failures + 1))
  fi
}

out="$("$check" "$dir/good.cpp" "$dir/bad.h" 2>&1)"
expect "one misformatted file of two" 1 $? "$out" "^misformatted: $dir/bad.h:2:4$" "good.cpp"
# A file with several differences is named once, at its first.
expect "one line per misformatted file" 1 1 "$out" "^check-format: 1 of 2 files" "bad.h:3:"
out="$("$check" "$dir/good.cpp" 2>&1)"
expect "a well-formatted file" 0 $? "$out" "1 files follow .clang-format" "misformatted"
out="$("$check" "$dir/good.cpp" "$dir/missing.cpp" 2>&1)"
expect "a missing file" 2 $? "$out" "no such file: $dir/missing.cpp" "follow"

# Without arguments it checks the tree it belongs to, read from disk: a source tree without .git, with
# a build folder whose files are not its own.
tree="$dir/tree"
mkdir -p "$tree/scripts" "$tree/app" "$tree/build/default"
cp "$check" "$tree/scripts/"
cp "$(dirname "$check")/../.clang-format" "$tree/"
cp "$dir/good.cpp" "$tree/app/"
cp "$dir/bad.h" "$tree/app/"
cp "$dir/bad.h" "$tree/build/default/generated.h"
out="$("$tree/scripts/check-format.sh" 2>&1)"
expect "a tree without .git" 1 $? "$out" "^misformatted: app/bad.h:2:4$" "generated.h"
expect "the tree's files only" 1 1 "$out" "^check-format: 1 of 2 files"

[ "$failures" -eq 0 ] && echo "check-format self-test: all cases pass"
exit "$failures"
