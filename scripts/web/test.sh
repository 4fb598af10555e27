#!/usr/bin/env bash
# `make web-test`: the browser tests on build/web (made by `make web`), in headless chromium.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/web/install.sh"
start=$SECONDS
python3 "$root/scripts/web/test.py"
echo "web-test: $((SECONDS - start)) s"
