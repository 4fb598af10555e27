#!/usr/bin/env bash
# Opens the game window, or says in one line why it cannot.
set -euo pipefail
exe=$1
shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: run 'xvfb-run -a $exe' for a virtual one, or 'scripts/demo.sh $exe' for the autoplay demo." >&2
  exit 1
fi
exec "$exe" "$@"
