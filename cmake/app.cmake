add_executable(duskhouse app/main.cpp app/Options.cpp)
target_include_directories(duskhouse PRIVATE ${DH_ROOT}/app)
target_compile_options(duskhouse PRIVATE ${DH_WARNINGS})
target_link_libraries(duskhouse PRIVATE dh_autoplay)
# The window build when it is there; without it duskhouse runs --headless only.
if(TARGET dh_window)
  target_link_libraries(duskhouse PRIVATE dh_window)
  target_compile_definitions(duskhouse PRIVATE DH_HAVE_WINDOW)
endif()
if(TARGET dh_audio_sdl)
  target_link_libraries(duskhouse PRIVATE dh_audio_sdl)
  target_compile_definitions(duskhouse PRIVATE DH_HAVE_SDL_AUDIO)
endif()
dh_tests(NAME test_app DIRS tests/app DEPS dh_autoplay)
if(TARGET test_app)
  target_sources(test_app PRIVATE app/Options.cpp)
  target_include_directories(test_app PRIVATE ${DH_ROOT}/app)
  add_test(NAME validate_assets COMMAND duskhouse --validate WORKING_DIRECTORY ${DH_ROOT})
  # The chapter generators, run against this build's class list, write the committed files.
  add_test(NAME scene_generators
           COMMAND python3 ${DH_ROOT}/tests/assets/scene_generators_test.py ${DH_ROOT}
                   $<TARGET_FILE:duskhouse>)
endif()
