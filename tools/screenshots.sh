#!/usr/bin/env bash
# Writes the README's screenshots with the game itself, rendered off screen: the menu, play with
# a block dragged over the grid, the settings panel and the win window, at every window shape
# the README shows. Pictures are shrunk to a small width so the folder stays light.
set -euo pipefail
bin="$1"
out="${2:-docs}"
mkdir -p "$out"
sizes="720x1280 1080x2400 1170x2532 1280x720 1920x1080 450x1300"
for size in $sizes; do
  height="${size#*x}"
  width="${size%x*}"
  # Portrait shots 240 across, landscape ones 400: about the same height on the page.
  shrink=240
  [ "$width" -gt "$height" ] && shrink=400
  for shot in menu play settings win; do
    data="$(mktemp -d)"
    # Seeded, so the same build always makes the same pictures.
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --data-dir "$data" \
      --fixed-dt 0.008333 --seed 3 --window "$size" \
      --script "$(dirname "$0")/screenshots/$shot.script" \
      --screenshot "$out/$shot-$size.png" --screenshot-width "$shrink" >/dev/null 2>&1
    rm -rf "$data"
  done
  echo "wrote $out/{menu,play,settings,win}-$size.png"
done
# The design-size pictures the README opens with, full size.
for shot in play win hint bonus; do
  data="$(mktemp -d)"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --data-dir "$data" --fixed-dt 0.008333 \
    --seed 3 --script "$(dirname "$0")/screenshots/$shot.script" --screenshot "$out/$shot.png" \
    >/dev/null 2>&1
  rm -rf "$data"
  echo "wrote $out/$shot.png"
done
