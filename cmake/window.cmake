# The window build: SDL2 window and input, the OpenGL 3.3 core renderer, SDL2_ttf text with a
# fontconfig-found Chinese font, PNG screenshots. Only the duskhouse executable and the window
# tests link it; headless binaries never do.
if(NOT DH_WINDOW)
  return()
endif()
pkg_check_modules(DH_WINDOW_DEPS IMPORTED_TARGET sdl2 SDL2_ttf gl fontconfig stb)
if(NOT DH_WINDOW_DEPS_FOUND OR NOT TARGET dh_ui OR NOT TARGET dh_render)
  message(WARNING "window build off: it needs SDL2, SDL2_ttf, GL, fontconfig and stb (scripts/deps.sh) and the UI and render parts")
  return()
endif()
dh_library(NAME dh_window DIRS src/platform/window DEPS dh_render dh_ui PRIVATE_DEPS PkgConfig::DH_WINDOW_DEPS)
dh_tests(NAME test_window DIRS tests/platform/window DEPS dh_window)
if(TARGET test_window)
  target_link_libraries(test_window PRIVATE PkgConfig::DH_WINDOW_DEPS)
  # No display needed: SDL's offscreen driver gives llvmpipe GL without an X server.
  set_property(TEST test_window APPEND PROPERTY ENVIRONMENT "SDL_VIDEODRIVER=offscreen" "SDL_AUDIODRIVER=dummy")
endif()
dh_bench(NAME bench_render SOURCES bench/render_bench.cpp DEPS dh_window)
if(TARGET bench_render)
  # Chapter 1 needs the game's classes; dh_game is defined after this file (game.cmake).
  target_link_libraries(bench_render PRIVATE PkgConfig::DH_WINDOW_DEPS $<TARGET_NAME_IF_EXISTS:dh_game>)
  target_compile_definitions(bench_render PRIVATE DH_BENCH_ASSETS="${DH_ROOT}/assets")
endif()
