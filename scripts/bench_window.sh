#!/usr/bin/env bash
# Whole-process figures of the window build, on SDL's offscreen video driver (llvmpipe) with the
# dummy audio driver, no display needed:
#   start-up   the process from exec to the end of its first drawn frame of the start scene
#              (duskhouse --frames 1: open the window, load the scene, draw once, exit), the
#              median of BENCH_STARTUP_RUNS runs;
#   memory     the peak resident memory of the window in chapter 1 (the "game" scene) over
#              BENCH_GAME_FRAMES frames, the median of BENCH_MEMORY_RUNS runs; once on the
#              offscreen driver and, when xvfb-run is there, once more in a real X11 window
#              under Xvfb (the X client libraries and the swap chain are part of a player's
#              figure).
# Writes bench/results/window.json and prints one line per figure.
#
#   scripts/bench_window.sh [build-dir]          (default build/release)
#
# Settings (environment), as scripts/bench.sh takes them:
#   BENCH_CORES=0,1           pin the runs to these cores (taskset), llvmpipe gets as many threads
#   BENCH_STARTUP_RUNS=7      BENCH_MEMORY_RUNS=3      BENCH_GAME_FRAMES=300
#   BENCH_OUT=bench/results   where window.json goes
set -euo pipefail
build=${1:-build/release}
bin="$build/duskhouse"
out=${BENCH_OUT:-bench/results}
startupRuns=${BENCH_STARTUP_RUNS:-7}
memoryRuns=${BENCH_MEMORY_RUNS:-3}
gameFrames=${BENCH_GAME_FRAMES:-300}
[ -x "$bin" ] || { echo "bench_window.sh: no $bin (build the duskhouse target first)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "bench_window.sh: needs /usr/bin/time (apt-get install time)" >&2; exit 1; }
mkdir -p "$out"

source "$(dirname "${BASH_SOURCE[0]}")/bench_pin.sh"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Saves and preferences of these runs stay out of the player's own.
data=$(mktemp -d /tmp/dh-bench-window-XXXXXX)
trap 'rm -rf "$data"' EXIT

# One run: prints "<wall seconds> <peak resident KB>"; fails when the game does.
run() {
  local stats
  stats=$(mktemp)
  if ! "${pin[@]}" /usr/bin/time -o "$stats" -f "%e %M" "$bin" --data-dir "$data" "$@" \
      >/dev/null 2>&1; then
    echo "bench_window.sh: '$bin $*' failed" >&2
    rm -f "$stats"
    return 1
  fi
  tail -n 1 "$stats"
  rm -f "$stats"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

load=$(cut -d' ' -f1-3 /proc/loadavg)
echo "bench_window: $(date -u '+%Y-%m-%d %H:%M UTC'), load $load, cores ${BENCH_CORES:-all}"

run --frames 1 >/dev/null  # warm the file cache (fonts, libraries, assets)
startup=()
for ((i = 0; i < startupRuns; ++i)); do
  startup+=("$(run --frames 1 | cut -d' ' -f1)")
done
startupMedian=$(printf '%s\n' "${startup[@]}" | median)
startupMax=$(printf '%s\n' "${startup[@]}" | sort -n | tail -n 1)

peaks=()
for ((i = 0; i < memoryRuns; ++i)); do
  peaks+=("$(run --scene game --frames "$gameFrames" | cut -d' ' -f2)")
done
peakMedianKb=$(printf '%s\n' "${peaks[@]}" | median)
peakMaxKb=$(printf '%s\n' "${peaks[@]}" | sort -n | tail -n 1)

x11Json=null
if command -v xvfb-run >/dev/null; then
  x11=()
  for ((i = 0; i < memoryRuns; ++i)); do
    x11+=("$(SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x720x24' bash -c "$(declare -f run); $(declare -p pin bin data); run --scene game --frames $gameFrames" | cut -d' ' -f2)")
  done
  x11MedianKb=$(printf '%s\n' "${x11[@]}" | median)
  x11MaxKb=$(printf '%s\n' "${x11[@]}" | sort -n | tail -n 1)
  awk -v p="$x11MedianKb" -v pm="$x11MaxKb" -v n="$memoryRuns" -v f="$gameFrames" \
    'BEGIN { printf "peak memory, chapter 1 in an X11 window under Xvfb, %d frames: median %.1f MB, highest %.1f MB (%d runs)\n", f, p / 1024, pm / 1024, n }'
  x11Json=$(awk -v p="$x11MedianKb" -v pm="$x11MaxKb" -v f="$gameFrames" \
    'BEGIN { printf "{\"median\": %.1f, \"max\": %.1f, \"frames\": %d}", p / 1024, pm / 1024, f }')
fi

awk -v s="$startupMedian" -v sm="$startupMax" -v n="$startupRuns" \
  'BEGIN { printf "start-up to the first frame: median %.2f s, slowest %.2f s (%d runs; goal 1 s)\n", s, sm, n }'
awk -v p="$peakMedianKb" -v pm="$peakMaxKb" -v n="$memoryRuns" -v f="$gameFrames" \
  'BEGIN { printf "peak memory, chapter 1, %d frames: median %.1f MB, highest %.1f MB (%d runs; goal 150 MB)\n", f, p / 1024, pm / 1024, n }'

cat >"$out/window.json" <<EOF
{
  "date": "$(date -u '+%Y-%m-%dT%H:%M:%SZ')",
  "load": "$load",
  "cores": "${BENCH_CORES:-all}",
  "startup_s": {"median": $startupMedian, "max": $startupMax, "runs": [$(IFS=,; echo "${startup[*]}")]},
  "chapter1_peak_rss_mb": {"median": $(awk -v p="$peakMedianKb" 'BEGIN { printf "%.1f", p / 1024 }'),
                           "max": $(awk -v p="$peakMaxKb" 'BEGIN { printf "%.1f", p / 1024 }'),
                           "frames": $gameFrames},
  "chapter1_peak_rss_x11_mb": $x11Json
}
EOF
