#!/usr/bin/env bash
# Runs every test of a configured and built tree; prints how long each stage took.
set -euo pipefail
build=${1:-build/release}
start=$(date +%s)
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900
echo "tests: $(( $(date +%s) - start )) s"
