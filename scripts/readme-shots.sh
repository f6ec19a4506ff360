#!/usr/bin/env bash
# Regenerates the README's screenshots from the built game: the spell-selection window before a battle,
# a battle under way with its HUD, the end screen, the research hub in a 16:9 window and the title in
# Chinese. Headless on virtual time with the software renderer and a fixed seed, in a scratch save
# folder, so the same build always draws the same pictures.
# Usage: scripts/readme-shots.sh [OUT_DIR]   (default docs/; VOLLEYHOLD_GAME picks the executable,
# default build/default/volleyhold, built first when missing)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${VOLLEYHOLD_GAME:-$root/build/default/volleyhold}"
[ -x "$game" ] || "$root/scripts/build.sh" default
out="$(mkdir -p "${1:-$root/docs}" && cd "${1:-$root/docs}" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Runs the script on stdin in a fresh save folder with the extra options given.
play() {
  local name="$1"
  shift
  cat >"$scratch/$name.txt"
  mkdir -p "$scratch/$name"
  HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" "$game" --headless --renderer software --seed 11 \
    --save-dir "$scratch/$name" --script "$scratch/$name.txt" --dump "$scratch/$name.json" "$@"
}

play battle <<SCRIPT
# the title first writes the first-run values, as a player arrives at a battle
scene 1
param stage 3
scene 5
frames 30
shot $out/spell-selection.png
# the first card's spell into a slot, then the start button; the built-in player shoots and casts,
# at double speed (F) so the mark shows too
press spellCard1
frames 10
press startBtn
autoplay on
key f
wait 16000
shot $out/battle.png
wait 180000
shot $out/end-screen.png
SCRIPT

# from a fresh save to the newest level's research hub, by touches
play hub --window 1280x720 <<SCRIPT
untilscene 1 10000
press startBtn
untilscene 2 5000
press map0Btn
frames 30
press level1
untilscene 3 5000
frames 60
shot $out/research-hub.png
SCRIPT

play title --lang zh <<SCRIPT
untilscene 1 10000
frames 60
shot $out/title-zh.png
SCRIPT

ls -l "$out"/spell-selection.png "$out"/battle.png "$out"/end-screen.png "$out"/research-hub.png \
  "$out"/title-zh.png
