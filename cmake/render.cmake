# Rendering data (cameras, lights, renderers, world text), the glTF model loader and the CPU
# side of the frame: headless, no GL (headless runs never call the loader). The GL backend
# lives in window.cmake.
pkg_check_modules(DH_STB REQUIRED IMPORTED_TARGET stb)
dh_library(NAME dh_render DIRS src/platform/render DEPS dh_core PRIVATE_DEPS PkgConfig::DH_STB)
dh_tests(NAME test_render DIRS tests/platform/render DEPS dh_render)
if(TARGET test_render)
  target_compile_definitions(test_render PRIVATE DH_RENDER_FIXTURES="${DH_ROOT}/tests/platform/render/fixtures")
endif()
