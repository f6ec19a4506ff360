#!/usr/bin/env bash
# The manual pages list exactly the options the programs' --help lists: every option of `--help` is the
# tag of an entry in the page, and every option entry of the page is in `--help`. Then man renders each
# page without a warning.
# Usage: man_page_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
for program in volleyhold volleyhold-balance; do
  page="$build/packaging/$program.6"
  # --help's option lines: "  -h, --help ..." or "      --window WxH ...".
  "$build/$program" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z][a-z-]*' | grep -oE -- '--[a-z][a-z-]*' |
    sort -u >"$scratch/help"
  # The page's option entries: the tag line after each .TP that names an option (\-\-name).
  awk 'tag { print; tag = 0 } /^\.TP/ { tag = 1 }' "$page" | grep -oE '\\-\\-[a-z][a-z\\-]*' |
    sed 's/\\-/-/g' | sort -u >"$scratch/page"
  if ! diff -u "$scratch/help" "$scratch/page" >"$scratch/diff"; then
    echo "man page test: $program.6 and $program --help list different options (- help only, + page only):"
    cat "$scratch/diff"
    status=1
  fi
  [ -s "$scratch/help" ] || { echo "man page test: no options read from $program --help"; status=1; }
  if ! MANWIDTH=80 man --warnings -l "$page" >"$scratch/rendered" 2>"$scratch/warnings" || [ -s "$scratch/warnings" ]; then
    echo "man page test: man -l $program.6 warns:"
    cat "$scratch/warnings"
    status=1
  fi
  grep -q "^NAME" "$scratch/rendered" || { echo "man page test: $program.6 renders no NAME section"; status=1; }
done
exit $status
