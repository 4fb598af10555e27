#!/usr/bin/env bash
# Runs every fuzz target of a built fuzz tree for SECONDS each (default 20), starting from its
# seed corpus in tests/fuzz/corpus/<target>/, JOBS targets at a time (each is one process).
# New inputs go to <build>/corpus/<target>/ (the repository's seeds stay as they are); a crash,
# leak, hang (10 s for one input) or sanitizer report fails the run with the input saved as
# <build>/artifacts/<target>/crash-* (or leak-*, timeout-*). Prints the inputs tried.
# Usage: scripts/fuzz.sh [build folder] [seconds]
set -euo pipefail
build=${1:-build/fuzz}
seconds=${2:-${FUZZ_SECONDS:-20}}
jobs=${JOBS:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(fuzz_file_reader fuzz_save_record fuzz_prefs fuzz_geolocation fuzz_calendar fuzz_scene
         fuzz_prefab fuzz_host_callback fuzz_glb)
# Its own options, whatever the sanitizer tests set before it.
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local t=$1 work="$build/corpus/$1" art="$build/artifacts/$1" log="$build/$1.log"
  mkdir -p "$work" "$art"
  # -rss_limit_mb: a runaway allocation counts as a fault too.
  "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$art/" "$work" "$root/tests/fuzz/corpus/$t" \
    >"$log" 2>&1
}

pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$t" &
  pids+=("$!")
done

status=0
total=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="$build/$t.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    echo "fuzz: $t ${seconds} s, ${runs:-?} inputs, no fault"
    total=$((total + ${runs:-0}))
  else
    echo "fuzz: $t FAILED (input in $build/artifacts/$t/, log $log):"
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$log" | head -8 || tail -20 "$log"
    status=1
  fi
done
echo "fuzz: $total inputs in all"
exit $status
