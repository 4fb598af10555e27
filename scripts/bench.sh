#!/usr/bin/env bash
# Runs every benchmark binary of a built tree and writes bench/results.json.
set -euo pipefail
build=${1:-build/release}
out=bench/results
mkdir -p "$out"
for b in "$build"/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
done
