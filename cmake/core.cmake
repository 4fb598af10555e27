dh_library(NAME dh_core DIRS src/platform/core DEPS dh_math nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(dh_core PRIVATE DH_VERSION="${PROJECT_VERSION}")
dh_tests(NAME test_core DIRS tests/platform/core DEPS dh_core)
dh_bench(NAME bench_core SOURCES bench/core_bench.cpp DEPS dh_core)
