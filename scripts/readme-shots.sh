#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ from the built game (build/default, built first when
# missing): the spell-selection window before a battle, a battle under way with its HUD, and the end
# screen. Headless on virtual time with the software renderer and a fixed seed, in a scratch save
# folder, so the same build always draws the same pictures.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/build/default/volleyhold"
[ -x "$game" ] || "$root/scripts/build.sh" default
out="$root/docs"
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/shots.txt" <<SCRIPT
# the title first writes the first-run values, as a player arrives at a battle
scene 1
param stage 3
scene 5
frames 30
shot $out/spell-selection.png
# the first card's spell into a slot, then the start button; the built-in player shoots and casts,
# at double speed (F) so the mark shows too
tap 200 300
frames 10
tap 512 164
autoplay on
key f
wait 16000
shot $out/battle.png
wait 180000
shot $out/end-screen.png
SCRIPT
HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" "$game" --headless --renderer software --seed 11 \
  --save-dir "$scratch/save" --script "$scratch/shots.txt" --dump "$scratch/exit.json"
ls -l "$out"/spell-selection.png "$out"/battle.png "$out"/end-screen.png
