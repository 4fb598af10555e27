# The UI model and its pointer routing: canvas, rect layout, graphics, controls, EventSystem,
# the frame's UI draw list and the scripted input source.
dh_library(NAME dh_ui DIRS src/platform/ui DEPS dh_core)
dh_tests(NAME test_ui DIRS tests/platform/ui DEPS dh_ui)
dh_bench(NAME bench_ui SOURCES bench/ui_bench.cpp DEPS dh_ui)
