#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch root (no root rights
# needed), checks its file list, dependencies and desktop metadata, and plays a headless battle with
# the unpacked game from / so nothing is found through the working directory or the build tree.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/*.deb)
[ -f "${debs[0]}" ] || fail "no .deb in $scratch/out"
deb="${debs[0]}"

dpkg -c "$deb" >"$scratch/list"
# The paths alone, in a file: `grep -q` on a pipe would stop reading early and, under pipefail, fail
# the check whenever the writer is cut off.
awk '{print $6}' "$scratch/list" >"$scratch/paths"
for path in ./usr/games/volleyhold ./usr/games/volleyhold-balance \
  ./usr/share/games/volleyhold/res/file_list.json \
  ./usr/share/games/volleyhold/xml/string.xml \
  ./usr/share/games/volleyhold/imgs_480_800/stats/gamewinbg.png \
  ./usr/share/games/volleyhold/sound/music/game_bgm.ogg \
  ./usr/share/applications/org.volleyhold.Volleyhold.desktop \
  ./usr/share/metainfo/org.volleyhold.Volleyhold.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/org.volleyhold.Volleyhold.png \
  ./usr/share/icons/hicolor/64x64/apps/org.volleyhold.Volleyhold.png \
  ./usr/share/icons/hicolor/128x128/apps/org.volleyhold.Volleyhold.png \
  ./usr/share/icons/hicolor/256x256/apps/org.volleyhold.Volleyhold.png; do
  grep -qxF "$path" "$scratch/paths" || fail "$path is not in the package"
done
# The fonts are links into the font packages, not copies.
grep -qE ' \./usr/share/games/volleyhold/fonts/wqy-microhei\.ttc -> /usr/share/fonts/truetype/wqy/wqy-microhei\.ttc$' \
  "$scratch/list" || fail "the CJK font is not a link to fonts-wqy-microhei"
# Every resource of the build tree is in the package.
resources=$(cd "$build/Resources" && find . -type f | wc -l)
packaged=$(grep -c '^\./usr/share/games/volleyhold/.*[^/]$' "$scratch/paths")
[ "$packaged" -eq "$resources" ] || fail "$packaged resource files packaged, $resources generated"

depends="$(dpkg-deb -f "$deb" Depends)"
for pkg in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 \
  libtinyxml2 libpng16-16 libstdc++6 libc6 fonts-dejavu-core fonts-wqy-microhei; do
  # Package names start the entries; the library packages carry their soname after the prefix.
  tr ',' '\n' <<<"$depends" | awk -v want="$pkg" '{ if (index($1, want) == 1) found = 1 } END { exit !found }' ||
    fail "Depends lacks $pkg: $depends"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.volleyhold.Volleyhold.desktop" ||
  fail "desktop-file-validate failed"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.volleyhold.Volleyhold.metainfo.xml" ||
  fail "appstreamcli validate failed"
grep -q '^Icon=org.volleyhold.Volleyhold$' "$root/usr/share/applications/org.volleyhold.Volleyhold.desktop" ||
  fail "the desktop file names another icon"
file "$root/usr/share/icons/hicolor/256x256/apps/org.volleyhold.Volleyhold.png" | grep -q '256 x 256' ||
  fail "the 256 icon is not 256 x 256"

cat >"$scratch/battle.txt" <<SCRIPT
param stage 1
scene 5
# the spell-selection window's start button
tap 512 164
autoplay on
wait 120000
dump $scratch/battle.json
SCRIPT
(
  cd /
  HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data" \
    "$root/usr/games/volleyhold" --headless --verbose --seed 7 --script "$scratch/battle.txt" \
    --dump "$scratch/exit.json" 2>"$scratch/stderr"
) || { tail -20 "$scratch/stderr" >&2; fail "the installed game failed"; }
grep -qF "SHELL: resources from [$root/usr/share/games/volleyhold]" "$scratch/stderr" ||
  fail "the installed game did not take its resources from $root/usr/share/games/volleyhold"
# The script's dump and the exit dump both show the ended battle.
python3 - "$scratch/battle.json" "$scratch/exit.json" <<'CHECK' || fail "the battle did not end"
import json, sys
for path in sys.argv[1:]:
    dump = json.load(open(path))
    end = dump.get("end", {})
    assert dump.get("scene") == 5, "scene %s" % dump.get("scene")
    assert end.get("shown") is True, "end screen not shown: %s" % dump.get("battle", {}).get("phase")
    assert end.get("kills", 0) > 0, "no kills"
print("package test: battle ended, win=%s kills=%s" % (end.get("win"), end.get("kills")))
CHECK
echo "package test: $(basename "$deb") passed"
