# Navigation: navmesh build (Recast), path queries (Detour), agents (DetourCrowd).
# Debian ships Recast/Detour without pkg-config or CMake files: headers in
# /usr/include/recastnavigation, link order DetourCrowd Detour Recast.
dh_library(NAME dh_nav DIRS src/platform/nav DEPS dh_core dh_physics PRIVATE_DEPS DetourCrowd Detour Recast)
target_include_directories(dh_nav PRIVATE /usr/include/recastnavigation)
dh_tests(NAME test_nav DIRS tests/platform/nav DEPS dh_nav)
dh_bench(NAME bench_nav SOURCES bench/nav_bench.cpp DEPS dh_nav)
if(TARGET bench_nav)
  # The benchmarks walk the same house as the tests.
  target_include_directories(bench_nav PRIVATE ${DH_ROOT}/tests)
endif()
