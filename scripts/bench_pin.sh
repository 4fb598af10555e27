# Sourced by the benchmark scripts: with BENCH_CORES set (a taskset list such as "0,1" or
# "2-5"), `pin` holds the taskset prefix for the runs and llvmpipe gets as many rasteriser
# threads as cores (more would only take turns on them); unset, runs are not pinned.
pin=()
if [ -n "${BENCH_CORES:-}" ]; then
  pin=(taskset -c "$BENCH_CORES")
  threads=$(awk -F, '{ n = 0; for (i = 1; i <= NF; ++i) { split($i, r, "-");
    n += (r[2] == "" ? 1 : r[2] - r[1] + 1) } print n }' <<<"$BENCH_CORES")
  export LP_NUM_THREADS=$threads
fi
