# The whole game headless on its real scenes (frame cost per phase, allocations, scene load,
# enemy scaling, a whole process's peak memory): bench_game. scripts/bench.sh runs it with the
# other bench_* binaries.
# Bullet for its allocator hook: the benchmark counts Bullet's allocations too.
dh_bench(NAME bench_game SOURCES bench/game_bench.cpp DEPS dh_autoplay PkgConfig::BULLET)
if(TARGET bench_game)
  target_compile_definitions(bench_game PRIVATE DH_DUSKHOUSE_EXE="$<TARGET_FILE:duskhouse>"
                                                DH_ASSETS_DIR="${DH_ROOT}/assets")
  add_dependencies(bench_game duskhouse)
  # Names in the allocation traces (DH_BENCH_TRACE_ALLOCS).
  target_link_options(bench_game PRIVATE -rdynamic)
endif()
