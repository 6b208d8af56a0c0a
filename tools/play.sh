#!/usr/bin/env bash
# Opens the game in a window; without a display it says so and runs a headless demo.
set -euo pipefail
bin="$1"
if [ ! -x "$bin" ]; then
  echo "the game binary is not built yet: $bin" >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin"
fi
echo "No display found (DISPLAY is not set): running a headless demo instead."
exec "$bin" --headless --autoplay 3 --stats --data-dir "$(mktemp -d)"
