# Rendering data (cameras, lights, renderers, world text) and the CPU side of the frame:
# headless, no GL. The GL backend lives in window.cmake.
dh_library(NAME dh_render DIRS src/platform/render DEPS dh_core)
dh_tests(NAME test_render DIRS tests/platform/render DEPS dh_render)
