#!/usr/bin/env bash
# `make soak`: the monkey soak under AddressSanitizer + UndefinedBehaviorSanitizer. Builds
# duskhouse_soak in the sanitizer tree, then plays SOAK_FRAMES frames (default 100000) for each
# seed of SOAK_SEEDS (default 1-6; a range "A-B" or a list "1 5 9"), SOAK_PARALLEL seeds at a
# time (default 2), each seed a process of its own with its log in <tree>/soak/seed-N.log.
# A broken invariant, a sanitizer report or a leak fails the run; the failing seed and frame
# are printed, and `<tree>/duskhouse_soak --seed N --frames F --verbose` replays it.
# Environment: ASAN (the tree, default build/asan), JOBS (build jobs), SOAK_BUILD=0 to use the
# tree as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
asan=${ASAN:-build/asan}
jobs=${JOBS:-$(nproc)}
frames=${SOAK_FRAMES:-100000}
parallel=${SOAK_PARALLEL:-2}
spec=${SOAK_SEEDS:-1-6}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export DH_ASSETS=${DH_ASSETS:-$PWD/assets}

seeds=()
for part in ${spec//,/ }; do
  if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]]; then
    for ((s = BASH_REMATCH[1]; s <= BASH_REMATCH[2]; s++)); do seeds+=("$s"); done
  elif [[ $part =~ ^[0-9]+$ ]]; then
    seeds+=("$part")
  else
    echo "soak: SOAK_SEEDS takes numbers and ranges A-B, not '$part'" >&2
    exit 2
  fi
done
[[ $frames =~ ^[0-9]+$ ]] || { echo "soak: SOAK_FRAMES takes a whole number" >&2; exit 2; }

if [ "${SOAK_BUILD:-1}" != 0 ]; then
  cmake --preset asan -B "$asan" >/dev/null
  cmake --build "$asan" -j"$jobs" --target duskhouse_soak
fi
mkdir -p "$asan/soak"
echo "soak: ${#seeds[@]} seeds x $frames frames under the sanitizers, $parallel at a time"

start=$(date +%s)
pids=()
for s in "${seeds[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  "$asan/duskhouse_soak" --seed "$s" --frames "$frames" >"$asan/soak/seed-$s.log" 2>&1 &
  pids+=("$!")
done

status=0
frames_total=0 taps_total=0 checks_total=0
for i in "${!seeds[@]}"; do
  s=${seeds[$i]}
  log="$asan/soak/seed-$s.log"
  rc=0
  wait "${pids[$i]}" || rc=$?
  grep -E '^soak: seed ' "$log" | grep -v ' x ' || true
  line=$(grep -E '^soak: [0-9]+ seeds' "$log" || true)
  if [[ $line =~ seeds,\ ([0-9]+)\ frames,\ ([0-9]+)\ taps,\ ([0-9]+)\ invariant ]]; then
    frames_total=$((frames_total + BASH_REMATCH[1]))
    taps_total=$((taps_total + BASH_REMATCH[2]))
    checks_total=$((checks_total + BASH_REMATCH[3]))
  fi
  if [ $rc -ne 0 ]; then
    status=1
    echo "soak: seed $s FAILED (exit $rc), log $log:"
    grep -E 'FAILED|ERROR: (Address|Leak)Sanitizer|runtime error' "$log" | head -5 || tail -20 "$log"
  fi
done
verdict=passed
[ $status -eq 0 ] || verdict=FAILED
echo "soak: ${#seeds[@]} seeds, $frames_total frames, $taps_total taps," \
     "$checks_total invariant checks, $(( $(date +%s) - start )) s, $verdict"
exit $status
