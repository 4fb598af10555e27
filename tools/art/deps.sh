#!/usr/bin/env bash
# What `make art` needs beyond the build: Blender 3.4 from Debian, and numpy for the Python it
# runs (Debian's Blender uses the system Python). Quiet when both are there.
set -euo pipefail
exec "$(dirname "$0")/../../scripts/deps.sh" blender python3-numpy
