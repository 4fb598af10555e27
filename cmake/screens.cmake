# Screenshot tests: the shipped scenes drawn through the real window renderer (SDL's offscreen
# driver, llvmpipe GL, no display) and their pixels checked. Needs the window build; the
# sanitizer build without a window skips it.
if(NOT TARGET dh_window OR NOT TARGET dh_game)
  return()
endif()
dh_tests(NAME test_screens DIRS tests/screens DEPS dh_autoplay dh_window)
if(TARGET test_screens)
  target_link_libraries(test_screens PRIVATE PkgConfig::DH_WINDOW_DEPS)  # SDL for the key runs
  target_compile_definitions(test_screens PRIVATE DH_SCREENS_ASSETS="${DH_ROOT}/assets")
  set_property(TEST test_screens APPEND PROPERTY ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                                                            "SDL_AUDIODRIVER=dummy")
endif()
