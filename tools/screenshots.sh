#!/usr/bin/env bash
# Writes the README's screenshots with the game itself, rendered off screen.
set -euo pipefail
bin="$1"
out="${2:-docs}"
mkdir -p "$out"
for shot in play win hint bonus; do
  data="$(mktemp -d)"
  # Seeded, so the same build always makes the same pictures.
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --data-dir "$data" --fixed-dt 0.008333 --seed 3 \
    --script "$(dirname "$0")/screenshots/$shot.script" --screenshot "$out/$shot.png"
  rm -rf "$data"
  echo "wrote $out/$shot.png"
done
