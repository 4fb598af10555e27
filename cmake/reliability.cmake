# Reliability checks: the crash-safe save test (a helper process killed at random moments),
# hostile inputs and, with DH_FUZZ, the libFuzzer targets (cmake/fuzz.cmake).
#
# Included from project() through CMAKE_PROJECT_INCLUDE (CMakePresets.json) and run at the end
# of the top directory, once every part's targets exist; a plain include() after the parts
# works the same.
option(DH_FUZZ "Build the libFuzzer targets (clang) instead of the tests" OFF)

if(NOT COMMAND dh_tests)
  if(DH_FUZZ)
    # Every library the targets link is instrumented, so this comes before the parts.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  set(DH_RELIABILITY_CMAKE ${CMAKE_CURRENT_LIST_FILE})
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include "${DH_RELIABILITY_CMAKE}")
  return()
endif()
include_guard(GLOBAL)

if(DH_FUZZ)
  include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
endif()

if(DH_TESTS AND TARGET dh_storage AND TARGET dh_host AND TARGET dh_ui AND TARGET dh_audio AND TARGET dh_nav)
  file(GLOB _dh_rel_sources CONFIGURE_DEPENDS ${DH_ROOT}/tests/reliability/*.cpp)
  list(FILTER _dh_rel_sources EXCLUDE REGEX "/[^/]*Helper\\.cpp$")
  if(_dh_rel_sources)
    # The child process the crash test kills: it saves in a loop until it is stopped.
    add_executable(dh_save_loop_helper ${DH_ROOT}/tests/reliability/SaveLoopHelper.cpp)
    target_compile_options(dh_save_loop_helper PRIVATE ${DH_WARNINGS})
    target_include_directories(dh_save_loop_helper PRIVATE ${DH_ROOT}/tests/reliability)
    target_link_libraries(dh_save_loop_helper PRIVATE dh_storage)

    add_executable(test_reliability ${_dh_rel_sources})
    target_include_directories(test_reliability PRIVATE ${DH_ROOT}/tests ${DH_ROOT}/tests/reliability)
    target_compile_options(test_reliability PRIVATE ${DH_WARNINGS})
    target_link_libraries(test_reliability PRIVATE dh_storage dh_host dh_ui dh_audio dh_nav dh_core
                          GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(test_reliability PRIVATE
                               DH_SAVE_LOOP_HELPER="$<TARGET_FILE:dh_save_loop_helper>")
    add_dependencies(test_reliability dh_save_loop_helper)
    # The programs themselves, run against bad files and options (ProgramAttackTest.cpp).
    if(TARGET duskhouse AND TARGET duskhouse_soak)
      target_compile_definitions(test_reliability PRIVATE DH_GAME_EXE="$<TARGET_FILE:duskhouse>"
                                 DH_SOAK_EXE="$<TARGET_FILE:duskhouse_soak>")
      add_dependencies(test_reliability duskhouse duskhouse_soak)
    endif()
    add_test(NAME test_reliability COMMAND test_reliability WORKING_DIRECTORY ${DH_ROOT})
    set_tests_properties(test_reliability PROPERTIES ENVIRONMENT "DH_ASSETS=${DH_ROOT}/assets")
  endif()
endif()
