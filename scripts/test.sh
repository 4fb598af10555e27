#!/usr/bin/env bash
# `make test`: installs what is missing, then builds and tests the release tree, builds and
# tests the ASan + UBSan tree (no window build; any sanitizer report fails its test), and runs
# each fuzz target for a short time. The tests of both trees include a 5,000-frame smoke of the
# monkey soak (ctest soak_smoke; the long soak is `make soak`). Prints how long each stage took
# and a summary at the end.
#
# Environment: JOBS (parallel jobs, default nproc), BUILD / ASAN / FUZZ (build folders),
# RELEASE=0 or SANITIZE=0 to leave a tree out, TEST_FUZZ_SECONDS (per target, default 20; 0
# leaves fuzzing out).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
release=${BUILD:-build/release}
asan=${ASAN:-build/asan}
fuzz=${FUZZ:-build/fuzz}
fuzz_seconds=${TEST_FUZZ_SECONDS:-20}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

summary=()
all_start=$(date +%s)
stage() {  # stage <name> <command...>
  local name=$1 t0 rc=0
  shift
  echo "== $name"
  t0=$(date +%s)
  "$@" || rc=$?
  local took=$(( $(date +%s) - t0 ))
  summary+=("$(printf '%-16s %4d s' "$name" "$took")")
  echo "== $name: ${took} s$([ $rc -eq 0 ] || echo ", FAILED ($rc)")"
  if [ $rc -ne 0 ]; then
    print_summary
    exit $rc
  fi
}
print_summary() {
  echo "== stage times (jobs $jobs)"
  printf '   %s\n' "${summary[@]}"
  echo "   total            $(( $(date +%s) - all_start )) s"
}

stage deps scripts/deps.sh
if [ "${RELEASE:-1}" != 0 ]; then
  stage configure cmake --preset release -B "$release"
  stage build cmake --build "$release" -j"$jobs"
  stage tests ctest --test-dir "$release" --output-on-failure -j"$jobs" --timeout 900
fi
if [ "${SANITIZE:-1}" != 0 ]; then
  # Leaks are reported at exit; UBSan stops at its first report (the build does not recover).
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  stage asan-configure cmake --preset asan -B "$asan"
  stage asan-build cmake --build "$asan" -j"$jobs"
  stage asan-tests ctest --test-dir "$asan" --output-on-failure -j"$jobs" --timeout 900
fi
if [ "$fuzz_seconds" != 0 ]; then
  stage fuzz-configure cmake --preset fuzz -B "$fuzz"
  stage fuzz-build cmake --build "$fuzz" -j"$jobs" --target fuzz_all
  stage fuzz-run scripts/fuzz.sh "$fuzz" "$fuzz_seconds"
fi
print_summary
