#!/usr/bin/env bash
# The car escape of chapter 1 in ghost mode, played by the autoplay route from a fresh data
# folder: in the window when there is a display, else headless (it still checks every step).
# The random items lie where seed 4 puts them (DEMO_SEED=N plays another draw: every seed from
# 1 to 40 is known to drive off; tests/autoplay plays a few that draw every marker).
# Usage: scripts/demo.sh path/to/duskhouse [more duskhouse options]
set -euo pipefail
exe=${1:?usage: scripts/demo.sh path/to/duskhouse [options]}
shift
here=$(cd "$(dirname "$0")/.." && pwd)
route="$here/assets/routes/chapter1_car_ghost.json"
data=$(mktemp -d "${TMPDIR:-/tmp}/duskhouse-demo.XXXXXX")
trap 'rm -rf "$data"' EXIT
cd "$here"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: playing the route headless (xvfb-run -a $0 $exe shows it in a virtual one)." >&2
  exec_args=(--headless)
else
  exec_args=()
fi
"$exe" "${exec_args[@]}" --seed "${DEMO_SEED:-4}" --data-dir "$data" --autoplay "$route" "$@"
