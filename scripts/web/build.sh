#!/usr/bin/env bash
# `make web`: the game for a browser in build/web/ (index.html, duskhouse.js, duskhouse.wasm,
# duskhouse.data with the assets and the Chinese font), ready to serve (`make web-serve`).
#
# Installs what is missing (scripts/deps.sh for the desktop packages whose versions the web
# libraries follow, scripts/web/install.sh for Emscripten and friends), builds the libraries
# once per machine (scripts/web/libs.sh), then the game with emcmake and the "web" preset.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # acorn, for emscripten's JS optimiser
export EMCC_SKIP_SANITY_CHECK=1

scripts/deps.sh
scripts/web/install.sh

start=$SECONDS
flags=$(JOBS=$jobs scripts/web/libs.sh | tail -1)
libs_s=$((SECONDS - start))

start=$SECONDS
# shellcheck disable=SC2086
emcmake cmake --preset web $flags >/dev/null
cmake --build build/emscripten --target duskhouse -j"$jobs"
install -m644 app/web/index.html build/web/index.html
game_s=$((SECONDS - start))

echo "web: build/web ready (libraries ${libs_s} s, game ${game_s} s):"
ls -l build/web | awk 'NR > 1 { printf "  %-16s %6.1f MB\n", $9, $5 / 1048576 }'
