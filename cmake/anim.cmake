# Animation: animator state machines and keyframed clips on transforms. Headless.
dh_library(NAME dh_anim DIRS src/platform/anim DEPS dh_core)
dh_tests(NAME test_anim DIRS tests/platform/anim DEPS dh_anim)
dh_bench(NAME bench_anim SOURCES bench/anim_bench.cpp DEPS dh_anim)
