#!/usr/bin/env bash
# Builds the Debian packages (the game, the balance runs) from a finished build, checks them with
# lintian (no errors, no warnings), checks their file lists and dependencies (the game's without
# cairo), installs them with dpkg into a scratch root (no root rights needed), checks the desktop
# metadata, --version and the manual pages there, and plays a headless battle with the installed game
# from / so nothing is found through the working directory or the build tree.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
game_deb=("$scratch"/out/volleyhold_*.deb)
balance_deb=("$scratch"/out/volleyhold-balance_*.deb)
[ -f "${game_deb[0]}" ] || fail "no volleyhold .deb in $scratch/out"
[ -f "${balance_deb[0]}" ] || fail "no volleyhold-balance .deb in $scratch/out"
deb="${game_deb[0]}"

# Debian's own checker: no error and no warning in either package (overrides would need a reason).
lintian --fail-on error,warning "$deb" "${balance_deb[0]}" >"$scratch/lintian" 2>&1 ||
  { cat "$scratch/lintian" >&2; fail "lintian found errors or warnings"; }

dpkg -c "$deb" >"$scratch/list"
# The paths alone, in a file: `grep -q` on a pipe would stop reading early and, under pipefail, fail
# the check whenever the writer is cut off.
awk '{print $6}' "$scratch/list" >"$scratch/paths"
dpkg -c "${balance_deb[0]}" | awk '{print $6}' >"$scratch/balance-paths"
for path in ./usr/games/volleyhold \
  ./usr/share/games/volleyhold/res/file_list.json \
  ./usr/share/games/volleyhold/xml/string.xml \
  ./usr/share/games/volleyhold/imgs_480_800/stats/gamewinbg.png \
  ./usr/share/games/volleyhold/sound/music/game_bgm.ogg \
  ./usr/share/man/man6/volleyhold.6.gz \
  ./usr/share/doc/volleyhold/copyright \
  ./usr/share/doc/volleyhold/changelog.gz \
  ./usr/share/applications/org.volleyhold.Volleyhold.desktop \
  ./usr/share/metainfo/org.volleyhold.Volleyhold.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/org.volleyhold.Volleyhold.png \
  ./usr/share/icons/hicolor/64x64/apps/org.volleyhold.Volleyhold.png \
  ./usr/share/icons/hicolor/128x128/apps/org.volleyhold.Volleyhold.png \
  ./usr/share/icons/hicolor/256x256/apps/org.volleyhold.Volleyhold.png; do
  grep -qxF "$path" "$scratch/paths" || fail "$path is not in the package"
done
for path in ./usr/games/volleyhold-balance ./usr/share/man/man6/volleyhold-balance.6.gz \
  ./usr/share/doc/volleyhold-balance/copyright ./usr/share/doc/volleyhold-balance/changelog.gz; do
  grep -qxF "$path" "$scratch/balance-paths" || fail "$path is not in the balance package"
done
grep -qxF ./usr/games/volleyhold-balance "$scratch/paths" && fail "the game's package holds the balance program"
# The fonts are links into the font packages, not copies.
grep -qE ' \./usr/share/games/volleyhold/fonts/wqy-microhei\.ttc -> \.\./\.\./\.\./fonts/truetype/wqy/wqy-microhei\.ttc$' \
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
case "$depends" in *cairo*) fail "the game depends on cairo: $depends" ;; esac
balance_depends="$(dpkg-deb -f "${balance_deb[0]}" Depends)"
case "$balance_depends" in "volleyhold (= "*) ;; *) fail "the balance package does not depend on the game: $balance_depends" ;; esac

# Installed with dpkg into a scratch root, as a player's apt would (the libraries come from this system).
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" "${balance_deb[0]}" \
  >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i into $root failed"; }
dpkg --root="$root" -s volleyhold | grep -qx 'Status: install ok installed' || fail "dpkg does not list volleyhold as installed"
game="$root/usr/games/volleyhold"
ldd "$game" | grep -q cairo && fail "the installed game links cairo"
# A sanitizer build's checks carry the source paths they report (GCC does not remap them), so only a
# build without sanitizers, the kind that is released, is held to this.
if ! grep -qx 'VH_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  for binary in "$game" "$root/usr/games/volleyhold-balance"; do
    grep -qF "$source" "$binary" && fail "$binary holds the build machine's path $source"
  done
fi
desktop-file-validate "$root/usr/share/applications/org.volleyhold.Volleyhold.desktop" ||
  fail "desktop-file-validate failed"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.volleyhold.Volleyhold.metainfo.xml" ||
  fail "appstreamcli validate failed"
grep -q '^Icon=org.volleyhold.Volleyhold$' "$root/usr/share/applications/org.volleyhold.Volleyhold.desktop" ||
  fail "the desktop file names another icon"
file "$root/usr/share/icons/hicolor/256x256/apps/org.volleyhold.Volleyhold.png" | grep -q '256 x 256' ||
  fail "the 256 icon is not 256 x 256"
(cd / && "$game" --version) | grep -qE '^volleyhold [0-9.]+ \(commit [^)]+\)$' || fail "volleyhold --version"
for page in volleyhold volleyhold-balance; do
  MANWIDTH=80 man -l "$root/usr/share/man/man6/$page.6.gz" >"$scratch/$page.txt" 2>"$scratch/man.err" ||
    fail "man -l $page.6.gz failed: $(cat "$scratch/man.err")"
  grep -q "^NAME" "$scratch/$page.txt" || fail "man -l $page.6.gz shows no NAME section"
done

# The window's class is the menu entry's StartupWMClass, so that a desktop matches the two: the
# installed game in a window on a virtual X server, its class read while it runs.
wm_class="$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.volleyhold.Volleyhold.desktop")"
[ -n "$wm_class" ] || fail "the desktop file has no StartupWMClass"
printf 'frames 240\nquit\n' >"$scratch/hold.txt"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a sh -c '
  "$1" --save-dir "$2/wm-save" --script "$2/hold.txt" >"$2/wm.log" 2>&1 & game=$!
  for i in $(seq 100); do xwininfo -root -tree | grep -q "\"Volleyhold\"" && break; sleep 0.1; done
  xwininfo -root -tree >"$2/windows"
  wait $game' sh "$game" "$scratch" || { cat "$scratch/wm.log" >&2; fail "the installed game did not run in a window"; }
grep -qF "\"Volleyhold\": (\"$wm_class\" \"$wm_class\")" "$scratch/windows" ||
  fail "the window's class is not $wm_class: $(grep -i volleyhold "$scratch/windows")"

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
    "$game" --headless --verbose --seed 7 --script "$scratch/battle.txt" \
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
